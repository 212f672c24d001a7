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
#include "comparebench/ComparisonJson.h"
#include "comparebench/FiguresJson.h"
#include "comparebench/Guess.h"
#include "comparebench/Measurements.h"
#include "comparebench/Options.h"
#include "comparebench/Progress.h"
#include "comparebench/Provenance.h"
#include "comparebench/Report.h"
#include "comparebench/ReportPage.h"
#include "comparebench/SavedRun.h"
#include "comparebench/Scaling.h"
#include "comparebench/ScalingSvg.h"
#include "comparebench/ScalingText.h"
#include "comparebench/Statistics.h"
#include "comparebench/Timeline.h"
#include "comparebench/Trace.h"
#include "comparebench/Warnings.h"
#include "core/Kernels.h"
#include "platform/Browser.h"
#include "platform/CommandLineArguments.h"
#include "platform/Console.h"
#include "platform/Exception.h"
#include "platform/MachineDescription.h"
#include "platform/NamedFiles.h"
#include "platform/PowerThrottling.h"
#include "platform/ProcessorCount.h"
#include "platform/ProcessorTimes.h"
#include "platform/ResultFolder.h"
#include "platform/ThreadSchedule.h"
#include "reporting/DecimalSeparator.h"
#include "reporting/TerminalText.h"
#include "sending/ClassSending.h"

namespace {

int Say(const std::string& text, int exitCode) {
    WriteText(exitCode == 0 ? stdout : stderr, text);
    return exitCode;
}

// Where the page is, and, with --open, the page opened in the desktop's browser. A page
// that cannot be opened is no failure: it was written, and the user is told where.
void ShowPage(const Options& options) {
    const std::string page = TerminalSafe(options.ReportFile);
    if (!options.Open) {
        Say("strona: " + page + "\n", 0);
    } else if (OpenInBrowser(options.ReportFile)) {
        Say("strona otwarta w przeglądarce: " + page + "\n", 0);
    } else {
        Say("strona: " + page +
                " (nie udało się otworzyć jej w przeglądarce; otwórz ten plik sam)\n",
            0);
    }
}

// --compare: the saved files read and checked, side by side on the console and, when
// asked for, as a page.
int CompareSaved(const Options& options) {
    OutputFile page(options.ReportFile);
    OutputFile json(options.JsonFile);
    std::string reason;
    for (OutputFile* file : {&page, &json}) {
        if (!file->Open(reason)) {
            return Say("comparebench: nie można zapisać pliku " + TerminalSafe(file->Path()) +
                           ": " + reason + "\n",
                       2);
        }
    }
    std::vector<NamedRun> runs;
    for (const std::string& file : options.SavedFiles) {
        const std::optional<std::string> text = ReadWholeFile(file, LargestSavedFile, reason);
        if (!text) {
            return Say("comparebench: nie można odczytać pliku " + TerminalSafe(file) + ": " +
                           reason + "\n",
                       2);
        }
        std::variant<SavedRun, std::string> saved = ReadSavedRun(*text);
        if (const std::string* refusal = std::get_if<std::string>(&saved)) {
            return Say("comparebench: plik " + TerminalSafe(file) + ": " + *refusal + "\n", 2);
        }
        runs.push_back({file, std::get<SavedRun>(std::move(saved))});
    }
    const char separator = ReportDecimalSeparator();
    WriteText(stdout, ComparedRunsText(runs, separator));
    FlushText(stdout);
    if (json.Wanted() && !json.Commit(ComparisonJson(runs), reason)) {
        return Say(
            "comparebench: nie zapisano pliku " + TerminalSafe(json.Path()) + ": " + reason + "\n",
            1);
    }
    if (page.Wanted()) {
        if (!page.Commit(ComparedRunsPage(runs, separator), reason)) {
            return Say("comparebench: nie zapisano pliku " + TerminalSafe(page.Path()) + ": " +
                           reason + "\n",
                       1);
        }
        ShowPage(options);
    }
    return 0;
}

int Run(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const int processors = ProcessorsAvailable();
    const OptionsVerdict verdict =
        ReadOptions(static_cast<int>(argv.size()), argv.data(), processors);
    if (!verdict.Run) {
        return Say(verdict.Text, verdict.ExitCode);
    }
    Options options = *verdict.Run;
    // --open alone: the page goes to the user's own folder.
    if (options.Open && options.ReportFile.empty()) {
        const std::string folder = UserReportFolder();
        if (folder.empty()) {
            return Say("comparebench: nie ma folderu użytkownika na stronę; podaj --report PLIK\n",
                       2);
        }
        options.ReportFile = folder + "porownanie.html";
    }

    // One file named twice, however spelt, would be written twice, the second over the
    // first.
    if (const std::optional<std::string> twice =
            FileNamedTwice({options.TimelineFile, options.TraceFile, options.JsonFile,
                            options.ScalingFile, options.ReportFile})) {
        return Say("comparebench: plik \"" + TerminalSafe(*twice) +
                       "\" to ten sam plik, co inny podany wcześniej\n",
                   2);
    }
    if (options.Compare) {
        // An output written over one of the files it compares would lose that file.
        for (const std::string* output : {&options.ReportFile, &options.JsonFile}) {
            if (output->empty()) {
                continue;
            }
            for (const std::string& saved : options.SavedFiles) {
                if (FileNamedTwice({saved, *output})) {
                    return Say("comparebench: plik \"" + TerminalSafe(*output) +
                                   "\" to plik porównywany, " + TerminalSafe(saved) + "\n",
                               2);
                }
            }
        }
        return CompareSaved(options);
    }
    if (options.Send.Wanted() && !options.SavedFiles.empty()) {
        return SendSavedRun(options.Send, options.SavedFiles.front());
    }
    if (!PrepareSending(options.Send, options.JsonFile, "comparebench", "comparebench")) {
        return 2;
    }
    // Every file asked for is had before the first run, or the work is not begun.
    OutputFile timeline(options.TimelineFile);
    OutputFile trace(options.TraceFile);
    OutputFile json(options.JsonFile);
    OutputFile scalingPicture(options.ScalingFile);
    OutputFile page(options.ReportFile);
    for (OutputFile* file : {&timeline, &trace, &json, &scalingPicture, &page}) {
        std::string reason;
        if (!file->Open(reason)) {
            return Say("comparebench: nie można zapisać pliku " + TerminalSafe(file->Path()) +
                           ": " + reason + "\n",
                       2);
        }
    }

    // The menu entries ask for a guess before measuring; the plain command never asks.
    if (options.AskGuess && !options.Guess) {
        options.Guess = AskForGuess(stdin, stdout);
    }

    const char separator = ReportDecimalSeparator();
    // What the processors did while the runs were measured, to tell what others took.
    const std::optional<ProcessorTimes> before = ReadProcessorTimes();
    const double began = static_cast<double>(SecondsNow());
    Progress progress(ErrorOutputIsTerminal(), separator);
    Comparison comparison;
    std::vector<ScanPoint> scan;
    try {
        const auto report = [&progress](RunKind kind, int repetition, int runs) {
            progress.Report(kind, repetition, runs);
        };
        comparison = Compare(options, ResultFolder(), report);
        scan = ScanProcessors(options, ResultFolder(), report);
    } catch (const Exception& error) {
        progress.Clear();
        return Say("comparebench: " + error.Message() + "\n", 1);
    } catch (const std::bad_alloc&) {
        progress.Clear();
        return Say("comparebench: brak pamięci\n", 1);
    }
    progress.Clear();
    const std::optional<ProcessorTimes> after = ReadProcessorTimes();
    const double ended = static_cast<double>(SecondsNow());

    Figures figures = FiguresOf(comparison, processors, LogicalProcessors(), ReadyTimeKnown());
    figures.CpuResolutionSeconds = CpuResolutionSeconds();
    figures.Guess = options.Guess;
    if (before && after) {
        figures.Others = OthersUse{std::max((after->BusySeconds - before->BusySeconds) -
                                                (after->OwnSeconds - before->OwnSeconds),
                                            0.0),
                                   (ended - began) * after->Processors};
    }
    figures.Warnings = WarningsOf(options, figures, separator);
    const Scaling scaling = ScalingOf(figures, scan);
    for (Warning& warning : ScalingWarnings(scaling, separator)) {
        figures.Warnings.push_back(std::move(warning));
    }
    const Provenance provenance =
        ThisRun(WithoutSending(arguments), processors, LogicalProcessors());
    std::string report = ReportText(options, figures, separator);
    if (!options.Processors.empty() || !options.ScalingFile.empty()) {
        report += ScalingText(options, figures, scaling, separator);
    }
    WriteText(stdout, report);
    FlushText(stdout);

    struct Written {
        OutputFile& file;
        std::string text;
    };
    const Written outputs[] = {
        {timeline, timeline.Wanted() ? TimelineSvg(options, comparison, figures, separator) : ""},
        {trace, trace.Wanted() ? TraceJson(options, comparison) : ""},
        {json,
         json.Wanted() ? FiguresJson(options, comparison, figures, scaling, scan, provenance) : ""},
        {page, page.Wanted()
                   ? ComparisonPage(options, comparison, figures, scaling, provenance, separator)
                   : ""},
        {scalingPicture,
         scalingPicture.Wanted() ? ScalingSvg(options, figures, scaling, separator) : ""}};
    int status = 0;
    for (const Written& output : outputs) {
        std::string reason;
        if (!output.file.Commit(output.text, reason)) {
            Say("comparebench: nie zapisano pliku " + TerminalSafe(output.file.Path()) + ": " +
                    reason + "\n",
                1);
            status = 1;
        }
    }
    if (status == 0 && page.Wanted()) {
        ShowPage(options);
    }
    if (status == 0 && options.Send.Wanted()) {
        status = SendKeptRun(options.Send, "comparebench", json.Path());
    }
    return status;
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
