// Six writers change one shared number under a try-lock; six readers print it one at
// a time under another; then the console waits for a key.

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "commandline/OutputFile.h"
#include "core/Kernels.h"
#include "lockdemo/Experiment.h"
#include "lockdemo/ExperimentJson.h"
#include "lockdemo/ExperimentSvg.h"
#include "lockdemo/ExperimentText.h"
#include "lockdemo/Options.h"
#include "lockdemo/Readers.h"
#include "lockdemo/Recording.h"
#include "lockdemo/ReportPage.h"
#include "lockdemo/Statistics.h"
#include "lockdemo/Threads.h"
#include "lockdemo/Timeline.h"
#include "lockdemo/Trace.h"
#include "lockdemo/Writers.h"
#include "platform/Browser.h"
#include "platform/CommandLineArguments.h"
#include "platform/Console.h"
#include "platform/MachineDescription.h"
#include "platform/PerformanceCounter.h"
#include "reporting/DecimalSeparator.h"
#include "reporting/TerminalText.h"
#include "sending/ClassSending.h"

namespace {

// Each file asked for gets its text and takes its place; one that cannot is named on
// standard error, and the status is then 1.
struct Written {
    OutputFile& file;
    std::string text;
};

int CommitAll(std::initializer_list<Written> outputs) {
    int status = 0;
    for (const Written& output : outputs) {
        std::string reason;
        if (!output.file.Commit(output.text, reason)) {
            WriteText(stderr, "lockdemo: nie zapisano pliku " + TerminalSafe(output.file.Path()) +
                                  ": " + reason + "\n");
            status = 1;
        }
    }
    return status;
}

// Where the page is, and, with --open, the page opened in the desktop's browser. A page
// that cannot be opened is no failure: it was written, and the user is told where.
void ShowPage(const LockdemoOptions& options) {
    const std::string page = TerminalSafe(options.ReportFile);
    std::string line = "strona: " + page + "\n";
    if (options.Open) {
        line = OpenInBrowser(options.ReportFile)
                   ? "strona otwarta w przeglądarce: " + page + "\n"
                   : "strona: " + page +
                         " (nie udało się otworzyć jej w przeglądarce; otwórz ten plik sam)\n";
    }
    WriteText(stdout, line);
    FlushText(stdout);
}

// lockdemo --experiment: the four ways one after another, the table, and the files asked
// for. The writers of each way end with it, so the program ends as any other does.
int RunExperimentProgram(const LockdemoOptions& options,
                         const std::vector<std::string>& arguments) {
    if (const std::optional<std::string> twice =
            FileNamedTwice({options.TimelineFile, options.JsonFile, options.ReportFile})) {
        WriteText(stderr, "lockdemo: plik \"" + TerminalSafe(*twice) +
                              "\" to ten sam plik, co inny podany wcześniej\n");
        return 2;
    }
    OutputFile timeline(options.TimelineFile);
    OutputFile json(options.JsonFile);
    OutputFile page(options.ReportFile);
    for (OutputFile* file : {&timeline, &json, &page}) {
        std::string reason;
        if (!file->Open(reason)) {
            WriteText(stderr, "lockdemo: nie można zapisać pliku " + TerminalSafe(file->Path()) +
                                  ": " + reason + "\n");
            return 2;
        }
    }
    ExperimentOutcome experiment;
    try {
        experiment = RunExperiment(options.SecondsPerWay);
    } catch (const std::system_error&) {
        WriteText(stderr, "lockdemo: nie udało się utworzyć wątku pisarza\n");
        return 1;
    }
    const char separator = ReportDecimalSeparator();
    WriteText(stdout, ExperimentText(experiment, separator));
    FlushText(stdout);
    const int status =
        CommitAll({{timeline, timeline.Wanted() ? ExperimentSvg(experiment, separator) : ""},
                   {json, json.Wanted() ? ExperimentJson(experiment) : ""},
                   {page, page.Wanted() ? ExperimentPage(experiment, arguments, separator) : ""}});
    if (status == 0 && page.Wanted()) {
        ShowPage(options);
    }
    if (status == 0 && options.Send.Wanted()) {
        return SendKeptRun(options.Send, "lockdemo", json.Path());
    }
    return status;
}

// The status to end with, once standard output is closed: 1 when what the program wrote
// there did not all arrive, said on standard error.
int Finished(int status) {
    std::string reason;
    if (!CloseStandardOutput(reason)) {
        WriteText(stderr, "lockdemo: nie udało się wypisać wyniku: " + reason + "\n");
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is written: a reader that goes (`lockdemo | head -1`) leaves the
    // program to finish its files and end as CloseStandardOutput has it.
    KeepRunningWhenOutputCloses();
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    const LockdemoVerdict verdict =
        ReadLockdemoOptions(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    if (!verdict.Run) {
        WriteText(verdict.ToErrorOutput ? stderr : stdout, verdict.Text);
        return Finished(verdict.ExitCode);
    }
    LockdemoOptions options = *verdict.Run;
    // --open alone: the page goes to the user's own folder.
    if (options.Open && options.ReportFile.empty()) {
        const std::string folder = UserReportFolder();
        if (folder.empty()) {
            WriteText(stderr,
                      "lockdemo: nie ma folderu użytkownika na stronę; podaj --report PLIK\n");
            return 2;
        }
        options.ReportFile = folder + "zamki.html";
    }
    if (options.Experiment) {
        if (!PrepareSending(options.Send, options.JsonFile, "lockdemo", "lockdemo")) {
            return Finished(2);
        }
        const int status = RunExperimentProgram(options, WithoutSending(arguments));
        // Started from the desktop, its console would close with the table.
        if (ConsoleClosesWithProgram()) {
            FlushText(stdout);
            WaitForKeyBeforeClosing();
        }
        return Finished(status);
    }

    // One file named twice, however spelt, would be written twice.
    if (const std::optional<std::string> twice =
            FileNamedTwice({options.TimelineFile, options.TraceFile, options.ReportFile})) {
        WriteText(stderr, "lockdemo: plik \"" + TerminalSafe(*twice) +
                              "\" to ten sam plik, co inny podany wcześniej\n");
        return 2;
    }
    // Every file asked for is had before the threads start, or nothing is run.
    OutputFile timeline(options.TimelineFile);
    OutputFile trace(options.TraceFile);
    OutputFile page(options.ReportFile);
    for (OutputFile* file : {&timeline, &trace, &page}) {
        std::string reason;
        if (!file->Open(reason)) {
            WriteText(stderr, "lockdemo: nie można zapisać pliku " + TerminalSafe(file->Path()) +
                                  ": " + reason + "\n");
            return 2;
        }
    }

    PrintLock.Initialize();
    ValueLock.Initialize();

    // Counted and recorded only when asked for. Both live until the process ends, as
    // the writers that write them do.
    static LockCounters counters;
    LockRecording* recording = options.Records() ? new LockRecording : nullptr;
    const double began = static_cast<double>(SecondsNow());
    if (recording != nullptr) {
        recording->Begin(PerformanceCounter());
    }
    DemonstrationThreads threads = CreateDemonstrationThreads(
        [](ThreadRoutine routine, void* parameter) { return RunningThread(routine, parameter); },
        options.Counts() ? &counters : nullptr, recording);

    WaitForAll(threads.Readers);
    const double seconds = static_cast<double>(SecondsNow()) - began;
    // From here the records and the counts stand still: no pass that ends later counts.
    if (recording != nullptr) {
        recording->End();
    } else if (options.Counts()) {
        counters.End.End();
    }
    if (options.Stats) {
        const bool cut = recording != nullptr && recording->Truncated();
        WriteText(stdout, LockStatisticsText(counters, seconds,
                                             cut ? std::optional(RecordingReach) : std::nullopt));
        FlushText(stdout);
    }
    // The writers never end by themselves: their handles go, and they run on through
    // the pause.
    for (RunningThread& writer : threads.Writers) {
        writer.Release();
    }
    int status = 0;
    if (recording != nullptr) {
        FlushText(stdout);
        status =
            CommitAll({{timeline, timeline.Wanted() ? LockTimelineSvg(*recording) : ""},
                       {trace, trace.Wanted() ? LockTraceJson(*recording) : ""},
                       {page, page.Wanted() ? DemonstrationPage(*recording, counters, seconds,
                                                                arguments, ReportDecimalSeparator())
                                            : ""}});
        if (status == 0 && page.Wanted()) {
            FlushText(stdout);
            ShowPage(options);
        }
    }

    PauseForKeyPress();

    // The writers still run, so the process ends here: output flushed, and no static
    // destructor runs under a live writer.
    std::_Exit(Finished(status));
}
