// Six writers change one shared number under a try-lock; six readers print it one at
// a time under another; then the console waits for a key.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "commandline/OutputFile.h"
#include "commandline/ProgramFiles.h"
#include "core/Kernels.h"
#include "lockdemo/Options.h"
#include "lockdemo/demonstration/Readers.h"
#include "lockdemo/demonstration/Recording.h"
#include "lockdemo/demonstration/Threads.h"
#include "lockdemo/demonstration/Writers.h"
#include "lockdemo/experiment/Experiment.h"
#include "lockdemo/presenting/ExperimentJson.h"
#include "lockdemo/presenting/ExperimentSvg.h"
#include "lockdemo/presenting/ExperimentText.h"
#include "lockdemo/presenting/PageFigures.h"
#include "lockdemo/presenting/ReportPage.h"
#include "lockdemo/presenting/StatsTable.h"
#include "lockdemo/presenting/Timeline.h"
#include "lockdemo/presenting/Trace.h"
#include "platform/CommandLineArguments.h"
#include "platform/Console.h"
#include "platform/DecimalSeparator.h"
#include "platform/MachineDescription.h"
#include "platform/PerformanceCounter.h"
#include "reporting/TerminalText.h"
#include "sending/ClassSending.h"

namespace {

constexpr const char* Name = "lockdemo";

// lockdemo --experiment: the four ways one after another, the table, and the files asked
// for. The writers of each way end with it, so the program ends as any other does.
int RunExperimentProgram(const LockdemoOptions& options,
                         const std::vector<std::string>& arguments) {
    if (!NoFileNamedTwice(Name, {options.TimelineFile, options.JsonFile, options.ReportFile})) {
        return 2;
    }
    OutputFile timeline(options.TimelineFile, "--timeline");
    OutputFile json(options.JsonFile, "--json");
    OutputFile page(options.ReportFile, "--report");
    if (!OpenOutputs(Name, {&timeline, &json, &page})) {
        return 2;
    }
    ExperimentOutcome experiment;
    try {
        experiment = RunExperiment(options.SecondsPerWay);
    } catch (const std::system_error&) {
        WriteText(stderr, "lockdemo: nie udało się utworzyć wątku pisarza\n");
        return 1;
    }
    const char separator = UserDecimalSeparator();
    WriteText(stdout, ExperimentText(experiment, separator, ConsoleColumns()));
    FlushText(stdout);
    const int status = CommitOutputs(
        Name,
        {{timeline, timeline.Wanted() ? ExperimentSvg(experiment, separator) : ""},
         {json, json.Wanted() ? ExperimentJson(experiment) : ""},
         {page,
          page.Wanted() ? ExperimentPage(experiment, ThisRunsOrigin(arguments), separator) : ""}});
    if (status == 0 && page.Wanted()) {
        ShowPage(options.ReportFile, options.Open);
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

// What the demonstration leaves: how long the readers took, and, when asked for, the
// counts and the records of the locks. The counters and the recording live until the
// process ends, as the writers that write them do.
struct Demonstrated {
    double Seconds = 0;
    LockCounters* Counters = nullptr;
    LockRecording* Recording = nullptr;
};

// The twelve threads started, and the readers waited for; from then on the records and
// the counts stand still: no pass that ends later counts. The writers never end by
// themselves: their handles go, and they run on.
Demonstrated Demonstrate(const LockdemoOptions& options) {
    PrintLock.Initialize();
    ValueLock.Initialize();
    static LockCounters counters;
    Demonstrated shown{0, &counters, options.Records() ? new LockRecording : nullptr};
    const double began = static_cast<double>(SecondsNow());
    if (shown.Recording != nullptr) {
        shown.Recording->Begin(PerformanceCounter());
    }
    DemonstrationThreads threads = CreateDemonstrationThreads(
        [](ThreadRoutine routine, void* parameter) { return RunningThread(routine, parameter); },
        options.Counts() ? &counters : nullptr, shown.Recording);
    WaitForAll(threads.Readers);
    shown.Seconds = static_cast<double>(SecondsNow()) - began;
    if (shown.Recording != nullptr) {
        shown.Recording->End();
    } else if (options.Counts()) {
        counters.End.End();
    }
    for (RunningThread& writer : threads.Writers) {
        writer.Release();
    }
    return shown;
}

// The --stats table, and the files of what the locks did.
int ReportDemonstration(const LockdemoOptions& options, const Demonstrated& shown,
                        const std::vector<std::string>& arguments, OutputFile& timeline,
                        OutputFile& trace, OutputFile& page) {
    if (options.Stats) {
        const bool cut = shown.Recording != nullptr && shown.Recording->Truncated();
        WriteText(stdout, StatsTableText(*shown.Counters, shown.Seconds,
                                         cut ? std::optional(RecordingReach) : std::nullopt));
        FlushText(stdout);
    }
    if (shown.Recording == nullptr) {
        return 0;
    }
    const LockRecording& recording = *shown.Recording;
    FlushText(stdout);
    const int status = CommitOutputs(
        Name,
        {{timeline, timeline.Wanted() ? LockTimelineSvg(recording) : ""},
         {trace, trace.Wanted() ? LockTraceJson(recording) : ""},
         {page, page.Wanted() ? DemonstrationPage(recording, *shown.Counters, shown.Seconds,
                                                  ThisRunsOrigin(arguments), UserDecimalSeparator())
                              : ""}});
    if (status == 0 && page.Wanted()) {
        ShowPage(options.ReportFile, options.Open);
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
    if (!PlaceOpenedPage(Name, options.Open, "zamki.html", options.ReportFile)) {
        return 2;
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
    if (!NoFileNamedTwice(Name, {options.TimelineFile, options.TraceFile, options.ReportFile})) {
        return 2;
    }
    // Every file asked for is had before the threads start, or nothing is run.
    OutputFile timeline(options.TimelineFile, "--timeline");
    OutputFile trace(options.TraceFile, "--trace");
    OutputFile page(options.ReportFile, "--report");
    if (!OpenOutputs(Name, {&timeline, &trace, &page})) {
        return 2;
    }
    const Demonstrated shown = Demonstrate(options);
    const int status = ReportDemonstration(options, shown, arguments, timeline, trace, page);

    PauseForKeyPress();

    // The writers still run, so the process ends here: output flushed, and no static
    // destructor runs under a live writer.
    std::_Exit(Finished(status));
}
