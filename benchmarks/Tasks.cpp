#include "benchmarks/Tasks.h"

#include <cassert>

#include "core/Kernels.h"
#include "platform/CurrentProcessor.h"
#include "platform/ThreadCpuTime.h"

namespace {

// Reports the moment to the run's hook, when it has one; the programs set none.
void Report(const RunState& state,
            std::function<void(std::int32_t, const TaskMoment&)> TaskTimingHooks::*hook,
            std::int32_t task) {
    if (state.Timing != nullptr && state.Timing->*hook) {
        (state.Timing->*hook)(
            task, {static_cast<double>(SecondsNow()), CurrentProcessor(), ThreadCpuSeconds()});
    }
}

}  // namespace

void FibonacciTask(RunState& state, std::int32_t k) {
    assert(k >= 1 && k <= 3);
    const auto i = static_cast<std::size_t>(k - 1);
    Report(state, &TaskTimingHooks::Started, k);
    state.Results[i] = Fibonacci(state.Terms[i]);
    state.Written[i] = WriteFibonacciResult(state.Files, state.Terms[i], state.Results[i], k);
    Report(state, &TaskTimingHooks::Ended, k);
}

void SortTask(RunState& state, std::int32_t slot) {
    assert(slot == 1 || slot == 2);
    const auto j = static_cast<std::size_t>(slot - 1);
    Report(state, &TaskTimingHooks::Started, 3 + slot);
    FillAndSort(state.Arrays[j].get(), state.Sizes[j]);
    state.Written[3 + j] =
        WriteSortedArray(state.Files, state.Arrays[j].get(), state.Sizes[j], slot);
    Report(state, &TaskTimingHooks::Ended, 3 + slot);
}
