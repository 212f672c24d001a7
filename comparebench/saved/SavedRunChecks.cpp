#include "comparebench/saved/SavedRunChecks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "comparebench/Options.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/figures/MedianInterval.h"
#include "comparebench/saved/FiguresJson.h"

namespace {

bool Same(double saved, double worked) {
    return std::abs(saved - worked) <= 1e-9 + 1e-6 * std::max(std::abs(saved), std::abs(worked));
}

std::string DoesNotFit(const std::string& field) {
    return "pole \"" + field + "\" nie zgadza się z resztą pliku";
}

// The run used some of the machine's processors, at least one, and its figures were made
// with the very counts the machine's entry gives (the run writes both from one count).
std::optional<std::string> MachineDoesNotFit(const SavedRun& run) {
    const Machine& machine = run.Made.Where;
    if (machine.Processors < 1 || machine.Processors > machine.LogicalProcessors) {
        return DoesNotFit("machine.processors");
    }
    if (run.Shown.Processors != machine.Processors) {
        return DoesNotFit("processors");
    }
    if (run.Shown.LogicalProcessors != machine.LogicalProcessors) {
        return DoesNotFit("logicalProcessors");
    }
    return std::nullopt;
}

// The program's name as comparebench writes it, its base name as it was started: on
// Windows, whose names ignore case, with ".exe" typed or not.
bool ComparebenchsName(const std::string& word, CommandShell shell) {
    if (shell == CommandShell::Posix) {
        return word == "comparebench";
    }
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower == "comparebench" || lower == "comparebench.exe";
}

// The command claims to repeat the run: it is comparebench's, it measures, and read as
// comparebench reads its command line it makes the file's choices and count of runs.
std::optional<std::string> CommandDoesNotFit(const SavedRun& run) {
    const std::vector<std::string>& command = run.Made.Command;
    if (command.empty() || !ComparebenchsName(command.front(), run.Shell)) {
        return DoesNotFit("command");
    }
    std::vector<const char*> argv;
    for (const std::string& word : command) {
        argv.push_back(word.c_str());
    }
    const OptionsVerdict verdict =
        ReadOptions(static_cast<int>(argv.size()), argv.data(), run.Made.Where.Processors);
    // Before format 3 a command that named no count of runs made 5 of them.
    const bool runsNamed = std::any_of(command.begin(), command.end(), [](const std::string& w) {
        return w == "--runs" || w.starts_with("--runs=");
    });
    const int runs = verdict.Run && !runsNamed && run.Format < 3 ? RunsBeforeFormat3
                     : verdict.Run                               ? verdict.Run->Runs
                                                                 : 0;
    if (!verdict.Run || verdict.Run->Compare || verdict.Run->Terms != run.Choices.Terms ||
        verdict.Run->Sizes != run.Choices.Sizes || runs != run.Choices.Runs) {
        return DoesNotFit("command");
    }
    return std::nullopt;
}

// The speedup's interval, its coverage and the verdict they allow, as the saved pair
// ratios give them. (A file of format 1 has them from its ratios already.)
std::optional<std::string> IntervalDoesNotFit(const Figures& saved) {
    const MedianInterval worked = MedianIntervalOf(saved.PairRatios);
    if (!Same(saved.SpeedupInterval.Low, worked.Low)) {
        return DoesNotFit("speedupInterval.low");
    }
    if (!Same(saved.SpeedupInterval.High, worked.High)) {
        return DoesNotFit("speedupInterval.high");
    }
    if (!Same(saved.SpeedupInterval.Confidence, worked.Confidence)) {
        return DoesNotFit("speedupInterval.confidence");
    }
    if (saved.SpeedupVerdict != VerdictOf(worked)) {
        return DoesNotFit("verdict");
    }
    return std::nullopt;
}

// Each task within its run's measured interval, and its parts (on a processor, ready)
// no longer than its wall time, give or take two of the processor time's resolution: a
// task's processor time is the difference of two readings, each the sum of a user and a
// system part counted in the system's ticks, so a task of microseconds may be charged two
// ticks (seen under wine: 20 ms for a sort of 0.44 ms, at a resolution of 15.6 ms).
std::optional<std::string> RepetitionsDoNotFit(const std::vector<Repetition>& repetitions,
                                               const char* name, double resolution) {
    for (std::size_t i = 0; i < repetitions.size(); ++i) {
        const Repetition& repetition = repetitions[i];
        for (std::size_t k = 0; k < repetition.Tasks.size(); ++k) {
            const TaskSpan& task = repetition.Tasks[k];
            const std::string field =
                std::string(name) + "[" + std::to_string(i) + "].tasks[" + std::to_string(k) + "].";
            if (task.Start < 0) {
                return DoesNotFit(field + "start");
            }
            if (task.End < task.Start || task.End > repetition.Seconds * (1 + 1e-6) + 1e-9) {
                return DoesNotFit(field + "end");
            }
            // The processor time is counted by another clock than the wall time.
            const double slack = 2 * resolution + 1e-3 + 0.01 * task.Wall();
            if (task.CpuSeconds > task.Wall() + slack) {
                return DoesNotFit(field + "cpuSeconds");
            }
            if (task.CpuSeconds + task.ReadySeconds > task.Wall() + slack) {
                return DoesNotFit(field + "readySeconds");
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> SummaryDoesNotFit(const Summary& saved, const Summary& worked, int runs,
                                             const std::string& name) {
    if (saved.Count != runs) {
        return DoesNotFit(name + ".count");
    }
    if (saved.Min > saved.Median) {
        return DoesNotFit(name + ".min");
    }
    if (saved.Median > saved.Max) {
        return DoesNotFit(name + ".max");
    }
    if (!Same(saved.Median, worked.Median)) {
        return DoesNotFit(name + ".median");
    }
    if (!Same(saved.Min, worked.Min)) {
        return DoesNotFit(name + ".min");
    }
    if (!Same(saved.Max, worked.Max)) {
        return DoesNotFit(name + ".max");
    }
    return std::nullopt;
}

// The saved figures against those worked out again from the saved runs.
std::optional<std::string> WorkedFiguresDoNotFit(const Figures& saved, const Figures& worked,
                                                 int runs) {
    if (std::optional<std::string> refusal =
            SummaryDoesNotFit(saved.Sequential, worked.Sequential, runs, "sequential")) {
        return refusal;
    }
    if (std::optional<std::string> refusal =
            SummaryDoesNotFit(saved.Threaded, worked.Threaded, runs, "threaded")) {
        return refusal;
    }
    for (std::size_t i = 0; i < saved.PairRatios.size(); ++i) {
        if (!Same(saved.PairRatios[i], worked.PairRatios[i])) {
            return DoesNotFit("pairRatios[" + std::to_string(i) + "]");
        }
    }
    if (saved.PairsFaster != worked.PairsFaster) {
        return DoesNotFit("pairsFaster");
    }
    if (!Same(saved.Speedup, worked.Speedup)) {
        return DoesNotFit("speedup");
    }
    if (!Same(saved.Work, worked.Work)) {
        return DoesNotFit("work");
    }
    if (!Same(saved.LongestTask, worked.LongestTask)) {
        return DoesNotFit("longestTask");
    }
    if (!Same(saved.Bound, worked.Bound)) {
        return DoesNotFit("bound");
    }
    if (!Same(saved.Efficiency, worked.Efficiency)) {
        return DoesNotFit("efficiency");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FirstFieldThatDoesNotFit(const SavedRun& run) {
    const Figures& saved = run.Shown;
    const int runs = run.Choices.Runs;
    if (saved.PairsFaster > runs) {
        return DoesNotFit("pairsFaster");
    }
    if (std::optional<std::string> refusal = MachineDoesNotFit(run)) {
        return refusal;
    }
    if (std::optional<std::string> refusal = CommandDoesNotFit(run)) {
        return refusal;
    }
    for (const auto& [repetitions, name] : {std::pair{&run.Runs.Sequential, "sequentialRuns"},
                                            std::pair{&run.Runs.Threaded, "threadedRuns"}}) {
        if (std::optional<std::string> refusal =
                RepetitionsDoNotFit(*repetitions, name, saved.CpuResolutionSeconds)) {
            return refusal;
        }
    }
    // Every figure again, from the saved runs, as the run that saved them worked it out:
    // format 2 made the bound from the tasks' own times where the system split the
    // waiting, from their wall times elsewhere; format 1 from their wall times (a file
    // of format 1 made from a later one is taken either way).
    const bool own = saved.ReadyTimeKnown;
    std::optional<std::string> refusal = WorkedFiguresDoNotFit(
        saved,
        FiguresOf(run.Runs, saved.Processors, saved.LogicalProcessors, own && run.Format >= 2),
        runs);
    if (refusal && run.Format < 2 && own &&
        !WorkedFiguresDoNotFit(
            saved, FiguresOf(run.Runs, saved.Processors, saved.LogicalProcessors, true), runs)) {
        refusal.reset();
    }
    if (refusal) {
        return refusal;
    }
    // The ratios fit the runs: the interval shown must be theirs.
    return IntervalDoesNotFit(saved);
}
