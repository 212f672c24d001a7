/*
 * Runs the five tasks on the calling thread and times them as one interval. The choices are read
 * first because the allocation depends on them, and all the preparation is done before t0, so it
 * stays out of the measured time. The state is global, so two runs must not overlap.
 */
#include "benchmarks/SequentialRun.h"

#include "benchmarks/Tasks.h"
#include "core/Kernels.h"

RunState SequentialRunState;

RunResult SequentialRun(const ChoiceSource& form, const RunSettings& settings,
                        const SequentialRunHooks& hooks) {
    RunState& state = SequentialRunState;
    ReadChoices(state, form);
    AllocateArrays(state);
    PrepareResultFiles(state, settings.ResultFolder, SolobenchPrefix);
    // Detaches the hooks on return, so the global state keeps no pointer to hooks that may be
    // gone.
    const TimedTasks timed(state, hooks.Timing);
    const auto begin = [&hooks](std::int32_t taskNumber) {
        if (hooks.TaskBegins) {
            hooks.TaskBegins(taskNumber);
        }
    };

    const double t0 = static_cast<double>(SecondsNow());
    for (std::int32_t k = 1; k <= 3; ++k) {
        begin(k);
        FibonacciTask(state, k);
    }
    for (std::int32_t slot = 1; slot <= 2; ++slot) {
        begin(3 + slot);
        SortTask(state, slot);
    }
    const double t1 = static_cast<double>(SecondsNow());
    return ResultOf(state, t0, t1);
}

std::string SequentialRunMessage(const RunResult& result, const RunSettings& settings) {
    return ElapsedMessage("Czas wykonywania obliczen i zapisu: ", result, settings);
}
