#include "comparebench/measuring/Measurements.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "benchmarks/SequentialRun.h"
#include "benchmarks/ThreadedRun.h"
#include "platform/ProcessorLimit.h"
#include "platform/ThreadSchedule.h"

namespace {

// The boxes of a window, holding the chosen values.
class ChosenValues : public ChoiceSource {
  public:
    explicit ChosenValues(const Choices& choices) {
        for (int box = 0; box < 5; ++box) {
            const std::int32_t value = box < 3 ? choices.Terms[static_cast<std::size_t>(box)]
                                               : choices.Sizes[static_cast<std::size_t>(box - 3)];
            const auto& table = box < 3 ? TermChoices : SizeChoices;
            indices_[static_cast<std::size_t>(box)] =
                static_cast<int>(std::distance(table.begin(), std::ranges::find(table, value)));
        }
    }
    int ComboBoxItemIndex(int comboBox) const override {
        return indices_[static_cast<std::size_t>(comboBox - 1)];
    }

  private:
    std::array<int, 5> indices_{};
};

// Hooks that note each task's moments in its own entry: no two tasks share one.
TaskTimingHooks NoteInto(std::array<TaskMoment, 5>& starts, std::array<TaskMoment, 5>& ends) {
    TaskTimingHooks hooks;
    hooks.Started = [&starts](std::int32_t task, const TaskMoment& moment) {
        starts[static_cast<std::size_t>(task - 1)] = moment;
    };
    hooks.Ended = [&ends](std::int32_t task, const TaskMoment& moment) {
        ends[static_cast<std::size_t>(task - 1)] = moment;
    };
    return hooks;
}

Repetition RepetitionOf(const RunResult& result, const std::array<TaskMoment, 5>& starts,
                        const std::array<TaskMoment, 5>& ends) {
    Repetition repetition{result.Seconds, result.FilesNotWritten, {}};
    const double tick = CpuTickSeconds();
    for (std::size_t k = 0; k < 5; ++k) {
        const ThreadScheduleReading& from = starts[k].Schedule;
        const ThreadScheduleReading& to = ends[k].Schedule;
        TaskSpan& task = repetition.Tasks[k];
        task.Start = starts[k].Seconds - result.Start;
        task.End = ends[k].Seconds - result.Start;
        task.StartProcessor = starts[k].Processor;
        task.EndProcessor = ends[k].Processor;
        task.CpuSeconds = static_cast<double>(to.CpuTicks - from.CpuTicks) * tick;
        task.ReadySeconds = to.ReadySeconds - from.ReadySeconds;
        task.VoluntarySwitches = to.VoluntarySwitches - from.VoluntarySwitches;
        task.InvoluntarySwitches = to.InvoluntarySwitches - from.InvoluntarySwitches;
    }
    return repetition;
}

}  // namespace

bool SequentialFirst(int repetition) {
    return repetition == 0 || repetition % 2 == 1;
}

namespace {

// A warm-up pair when asked for, then `runs` pairs in the order SequentialFirst gives;
// with `processors`, the threaded run limited to that many.
MeasuredRuns MeasurePairs(const Choices& choices, const std::string& resultFolder, bool warmUp,
                          int processors, const ProgressReport& progress) {
    const ChosenValues form(choices);
    const RunSettings settings{resultFolder, '.'};
    MeasuredRuns comparison;
    for (int repetition = warmUp ? 0 : 1; repetition <= choices.Runs; ++repetition) {
        std::array<TaskMoment, 5> starts{};
        std::array<TaskMoment, 5> ends{};
        const auto run = [&](RunKind kind) {
            progress(kind, repetition, choices.Runs);
            const bool sequential = kind == RunKind::Sequential;
            // In the scan the threaded run's workers, made by this thread, take its
            // processors, and the sequential run keeps to the first of them: on a machine
            // whose processors differ in speed (a virtual machine's often do), the pair
            // then compares like with like.
            std::optional<ProcessorLimit> limit;
            if (processors > 0) {
                limit.emplace(sequential ? 1 : processors);
            }
            RunResult result;
            if (sequential) {
                SequentialRunHooks hooks;
                hooks.Timing = NoteInto(starts, ends);
                result = SequentialRun(form, settings, hooks);
            } else {
                ThreadedRunHooks hooks;
                hooks.Timing = NoteInto(starts, ends);
                result = ThreadedRun(form, settings, hooks);
            }
            if (repetition > 0) {
                (sequential ? comparison.Sequential : comparison.Threaded)
                    .push_back(RepetitionOf(result, starts, ends));
            }
        };
        // The order alternates after the warm-up pair, so that a drift of the machine
        // (its heat, its clock) favours neither run.
        const bool sequentialFirst = SequentialFirst(repetition);
        run(sequentialFirst ? RunKind::Sequential : RunKind::Threaded);
        run(sequentialFirst ? RunKind::Threaded : RunKind::Sequential);
    }
    return comparison;
}

}  // namespace

MeasuredRuns MeasureRuns(const Choices& choices, const std::string& resultFolder,
                         const ProgressReport& progress) {
    return MeasurePairs(choices, resultFolder, true, 0, progress);
}

std::vector<ScanPoint> ScanProcessors(const ScanChoices& choices, const std::string& resultFolder,
                                      const ProgressReport& progress) {
    std::vector<ScanPoint> points;
    for (const int processors : choices.Processors) {
        bool refused = false;
        for (const int count : {1, processors}) {
            refused = refused || ProcessorLimit(count).Refused();
        }
        points.push_back({processors,
                          refused
                              ? MeasuredRuns{}
                              : MeasurePairs(choices, resultFolder, false, processors, progress),
                          refused});
    }
    return points;
}
