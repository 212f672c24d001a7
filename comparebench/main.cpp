// Runs the sequential and the threaded run, the very runs the two windows call, on the
// same choices several times, and shows the difference in figures and, on request, in
// pictures, a trace, a JSON file and a report page; or, with --compare, puts runs saved
// on several machines side by side.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "commandline/OutputFile.h"
#include "commandline/ProgramFiles.h"
#include "comparebench/Options.h"
#include "comparebench/compare/ClassOrder.h"
#include "comparebench/compare/ComparedRunsJson.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/figures/Warnings.h"
#include "comparebench/measuring/Measurements.h"
#include "comparebench/measuring/Provenance.h"
#include "comparebench/presenting/ComparedRunsText.h"
#include "comparebench/presenting/Guess.h"
#include "comparebench/presenting/Progress.h"
#include "comparebench/presenting/Report.h"
#include "comparebench/presenting/ReportPage.h"
#include "comparebench/presenting/ScalingSvg.h"
#include "comparebench/presenting/ScalingText.h"
#include "comparebench/presenting/Timeline.h"
#include "comparebench/presenting/Trace.h"
#include "comparebench/saved/FiguresJson.h"
#include "comparebench/saved/SavedRun.h"
#include "core/Kernels.h"
#include "platform/CommandLineArguments.h"
#include "platform/Console.h"
#include "platform/DecimalSeparator.h"
#include "platform/Exception.h"
#include "platform/FilePatterns.h"
#include "platform/MachineDescription.h"
#include "platform/NamedFiles.h"
#include "platform/PowerThrottling.h"
#include "platform/ProcessorCount.h"
#include "platform/ProcessorTimes.h"
#include "platform/ResultFolder.h"
#include "platform/ThreadSchedule.h"
#include "reporting/TerminalText.h"
#include "sending/ClassSending.h"

namespace {

constexpr const char* Name = "comparebench";

int Say(const std::string& text, int exitCode) {
    WriteText(exitCode == 0 ? stdout : stderr, text);
    return exitCode;
}

OptionsVerdict ReadCommandLineOptions(const std::vector<std::string>& arguments, int processors) {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return ReadOptions(static_cast<int>(argv.size()), argv.data(), processors);
}

// An output written over one of the files it compares would lose that file.
bool ComparedFilesKept(const Options& options, const std::vector<std::string>& files) {
    for (const std::string* output : {&options.ReportFile, &options.JsonFile}) {
        if (output->empty()) {
            continue;
        }
        for (const std::string& saved : files) {
            if (FileNamedTwice({saved, *output})) {
                Say("comparebench: plik \"" + TerminalSafe(*output) + "\" to plik porównywany, " +
                        TerminalSafe(saved) + "\n",
                    2);
                return false;
            }
        }
    }
    return true;
}

// The files the arguments name, a pattern replaced by the files it matches where no
// shell did that (Windows); a pattern that matches nothing is refused with its reason.
std::vector<std::string> SavedFilesNamed(const std::vector<std::string>& arguments,
                                         std::vector<RefusedFile>& refused) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        const std::vector<std::string> named = FilesNamedBy(argument);
        if (named.empty()) {
            refused.push_back({argument, "żaden plik nie pasuje do tego wzorca"});
        }
        files.insert(files.end(), named.begin(), named.end());
    }
    return files;
}

// The saved files read and checked, each named by its path, the reference first and the
// others in natural order; every file that cannot be read or is refused is set aside
// with its reason, and the others are compared all the same. A file named twice (a
// pattern that matches the file given first) is compared once.
struct SavedFilesRead {
    std::vector<NamedRun> Runs;
    ComparisonNotes Notes;
};

SavedFilesRead ReadSavedFiles(const std::vector<std::string>& files,
                              std::vector<RefusedFile> refused) {
    std::vector<NamedRun> runs;
    std::vector<std::string> identities;
    bool firstRefused = false;
    for (const std::string& file : files) {
        const std::string identity = FileIdentity(file);
        if (!identity.empty() &&
            std::find(identities.begin(), identities.end(), identity) != identities.end()) {
            continue;
        }
        identities.push_back(identity);
        std::string reason;
        FileTrouble trouble = FileTrouble::Other;
        const std::optional<std::string> text =
            ReadWholeFile(file, LargestSavedFile, reason, &trouble);
        if (!text) {
            const std::string advice =
                trouble == FileTrouble::Missing ? "; sprawdź nazwę pliku (szukano w folderze " +
                                                      TerminalSafe(FolderOfFile(file)) + ")"
                : trouble == FileTrouble::NoRight
                    ? "; ten plik może czytać tylko jego właściciel: skopiuj go albo poproś o "
                      "prawo do odczytu"
                    : std::string();
            refused.push_back({file, "nie można go odczytać: " + reason + advice});
            firstRefused = firstRefused || runs.empty();
            continue;
        }
        std::variant<SavedRun, std::string> saved = ReadSavedRun(*text);
        if (const std::string* refusal = std::get_if<std::string>(&saved)) {
            refused.push_back({file, *refusal});
            firstRefused = firstRefused || runs.empty();
            continue;
        }
        runs.push_back({file, std::get<SavedRun>(std::move(saved))});
    }
    SortNaturally(refused);
    return {InClassOrder(std::move(runs), 0),
            {std::move(refused),
             firstRefused ? "pierwszy podany plik, który dało się przyjąć: z nim porównano każdy "
                            "inny (inny wybierzesz, podając go jako pierwszy)"
                          : "pierwszy podany plik: z nim porównano każdy inny (inny wybierzesz, "
                            "podając go jako pierwszy)"}};
}

std::string RefusalLine(const RefusedFile& refused) {
    return "comparebench: plik " + TerminalSafe(refused.File) + ": " +
           TerminalSafe(refused.Reason) + "\n";
}

// --compare: the saved files read and checked, side by side on the console and, when
// asked for, as a page and in JSON. A JSON file that cannot take its place leaves the
// page unwritten. Files refused are listed in each and end it with 2, unless none is
// left to compare: then each is said in one line and nothing is written.
int CompareSaved(const Options& options) {
    std::vector<RefusedFile> unmatched;
    const std::vector<std::string> files = SavedFilesNamed(options.SavedFiles, unmatched);
    if (!ComparedFilesKept(options, files)) {
        return 2;
    }
    OutputFile page(options.ReportFile, "--report");
    OutputFile json(options.JsonFile, "--json");
    if (!OpenOutputs(Name, {&page, &json})) {
        return 2;
    }
    const SavedFilesRead read = ReadSavedFiles(files, std::move(unmatched));
    const std::vector<NamedRun>& runs = read.Runs;
    const ComparisonNotes& notes = read.Notes;
    if (runs.empty()) {
        for (const RefusedFile& refused : notes.Refused) {
            WriteText(stderr, RefusalLine(refused));
        }
        return 2;
    }
    const char separator = UserDecimalSeparator();
    WriteText(stdout, ComparedRunsText(runs, separator, notes));
    FlushText(stdout);
    if (json.Wanted() && CommitOutputs(Name, {{json, ComparedRunsJson(runs, notes)}}) != 0) {
        return 1;
    }
    if (page.Wanted()) {
        if (CommitOutputs(Name, {{page, ComparedRunsPage(runs, separator, notes)}}) != 0) {
            return 1;
        }
        ShowPage(options.ReportFile, options.Open);
    }
    if (notes.Refused.empty()) {
        return 0;
    }
    std::string named;
    for (const RefusedFile& refused : notes.Refused) {
        named += (named.empty() ? "" : ", ") + TerminalSafe(refused.File);
    }
    return Say("comparebench: odrzucono " + std::to_string(notes.Refused.size()) + " z " +
                   std::to_string(notes.Refused.size() + runs.size()) + " plików (" + named +
                   "); pozostałe porównano, powody są w zestawieniu\n",
               2);
}

// What the runs gave: the comparison on all processors, the scan on fewer, and what
// other programs took of the processors meanwhile, where the system tells it.
struct Measured {
    MeasuredRuns Runs;
    std::vector<ScanPoint> Scan;
    std::optional<OthersUse> Others;
};

// The runs measured, with their progress on standard error; none when a run failed,
// which is said.
std::optional<Measured> Measure(const Options& options, char separator) {
    const std::optional<ProcessorTimes> before = ReadProcessorTimes();
    const double began = static_cast<double>(SecondsNow());
    Progress progress(ErrorOutputIsTerminal(), separator);
    Measured measured;
    try {
        const auto report = [&progress](RunKind kind, int repetition, int runs) {
            progress.Report(kind, repetition, runs);
        };
        measured.Runs = MeasureRuns(options, ResultFolder(), report);
        measured.Scan = ScanProcessors(options, ResultFolder(), report);
    } catch (const Exception& error) {
        progress.Clear();
        Say("comparebench: " + error.Message() + "\n", 1);
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        progress.Clear();
        Say("comparebench: brak pamięci\n", 1);
        return std::nullopt;
    }
    progress.Clear();
    const std::optional<ProcessorTimes> after = ReadProcessorTimes();
    const double ended = static_cast<double>(SecondsNow());
    if (before && after) {
        measured.Others = OthersUse{std::max((after->BusySeconds - before->BusySeconds) -
                                                 (after->OwnSeconds - before->OwnSeconds),
                                             0.0),
                                    (ended - began) * after->Processors};
    }
    return measured;
}

// The figures of the runs, with everything that makes them doubtful, and what more
// processors would give.
struct Judged {
    Figures Shown;
    Scaling Scan;
};

Judged Judge(const Options& options, const Measured& measured, int processors, char separator) {
    Judged judged{FiguresOf(measured.Runs, processors, LogicalProcessors(), ReadyTimeKnown()), {}};
    Figures& figures = judged.Shown;
    figures.CpuResolutionSeconds = CpuResolutionSeconds();
    figures.Guess = options.Guess;
    figures.Others = measured.Others;
    figures.Warnings = WarningsOf(options, figures, separator);
    judged.Scan = ScalingOf(figures, measured.Scan);
    for (Warning& warning : ScalingWarnings(judged.Scan, separator)) {
        figures.Warnings.push_back(std::move(warning));
    }
    return judged;
}

// A run: every file asked for is had before the first run, or the work is not begun;
// the figures on the console, then each file asked for.
int MeasureAndReport(Options options, const std::vector<std::string>& arguments, int processors) {
    if (!PrepareSending(options.Send, options.JsonFile, "comparebench", "comparebench")) {
        return 2;
    }
    OutputFile timeline(options.TimelineFile, "--timeline");
    OutputFile trace(options.TraceFile, "--trace");
    OutputFile json(options.JsonFile, "--json");
    OutputFile scalingPicture(options.ScalingFile, "--scaling");
    OutputFile page(options.ReportFile, "--report");
    if (!OpenOutputs(Name, {&timeline, &trace, &json, &scalingPicture, &page})) {
        return 2;
    }
    // The menu entries ask for a guess before measuring; the plain command never asks.
    if (options.AskGuess && !options.Guess) {
        options.Guess = AskForGuess(stdin, stdout);
    }
    const char separator = UserDecimalSeparator();
    const std::optional<Measured> measured = Measure(options, separator);
    if (!measured) {
        return 1;
    }
    const MeasuredRuns& comparison = measured->Runs;
    const auto [figures, scaling] = Judge(options, *measured, processors, separator);
    const Provenance provenance =
        ThisRun(WithoutSending(arguments), processors, LogicalProcessors());
    const int columns = ConsoleColumns();
    std::string report = ReportText(options, figures, separator, columns);
    if (!options.Processors.empty() || !options.ScalingFile.empty()) {
        report += ScalingText(options, figures, scaling, separator, columns);
    }
    WriteText(stdout, report);
    FlushText(stdout);

    const int status = CommitOutputs(
        Name,
        {{timeline, timeline.Wanted() ? TimelineSvg(options, comparison, figures, separator) : ""},
         {trace, trace.Wanted() ? TraceJson(options, comparison) : ""},
         {json, json.Wanted()
                    ? FiguresJson(options, comparison, figures, scaling, measured->Scan, provenance)
                    : ""},
         {page, page.Wanted()
                    ? MeasuredRunsPage(options, comparison, figures, scaling, provenance, separator)
                    : ""},
         {scalingPicture,
          scalingPicture.Wanted() ? ScalingSvg(options, figures, scaling, separator) : ""}});
    if (status == 0 && page.Wanted()) {
        ShowPage(options.ReportFile, options.Open);
    }
    if (status == 0 && options.Send.Wanted()) {
        return SendKeptRun(options.Send, "comparebench", json.Path());
    }
    return status;
}

int Run(const std::vector<std::string>& arguments) {
    const int processors = ProcessorsAvailable();
    const OptionsVerdict verdict = ReadCommandLineOptions(arguments, processors);
    if (!verdict.Run) {
        return Say(verdict.Text, verdict.ExitCode);
    }
    Options options = *verdict.Run;
    if (!PlaceOpenedPage(Name, options.Open, "porownanie.html", options.ReportFile)) {
        return 2;
    }
    if (!NoFileNamedTwice(Name, {options.TimelineFile, options.TraceFile, options.JsonFile,
                                 options.ScalingFile, options.ReportFile})) {
        return 2;
    }
    if (options.Compare) {
        return CompareSaved(options);
    }
    if (options.Send.Wanted() && !options.SavedFiles.empty()) {
        return SendSavedRun(options.Send, options.SavedFiles.front());
    }
    return MeasureAndReport(std::move(options), arguments, processors);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is written: a reader that goes (`comparebench | head -1`) leaves
    // the run to finish its files and end as CloseStandardOutput has it.
    KeepRunningWhenOutputCloses();
    PrepareConsoleOutput();
    KeepFullSpeed();
    int status = 0;
    try {
        status = Run(CommandLineArguments(argc, argv));
    } catch (const std::exception& error) {
        // Whatever went wrong, the files begun are removed on the way here.
        status = Say(std::string("comparebench: błąd: ") + TerminalSafe(error.what()) + "\n", 1);
    }
    // Started from the desktop, its console would close with the report.
    if (ConsoleClosesWithProgram()) {
        FlushText(stdout);
        FlushText(stderr);
        WaitForKeyBeforeClosing();
    }
    std::string reason;
    if (!CloseStandardOutput(reason)) {
        WriteText(stderr, "comparebench: nie udało się wypisać wyniku: " + reason + "\n");
        return 1;
    }
    return status;
}
