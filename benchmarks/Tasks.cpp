#include "benchmarks/Tasks.h"

#include <cassert>

#include "core/Kernels.h"
#include "platform/CurrentProcessor.h"
#include "platform/ThreadSchedule.h"

namespace {

// Report the moment to the run's hook, when it has one; the programs set none. The
// thread's counters are read inside the clock's interval, after its reading at the
// start and before it at the end, so that the time run and the time ready never come
// out longer than the task's wall time.
void ReportStart(const RunState& state, std::int32_t task) {
    if (state.Timing != nullptr && state.Timing->Started) {
        TaskMoment moment;
        moment.Seconds = static_cast<double>(SecondsNow());
        moment.Processor = CurrentProcessor();
        moment.Schedule = ReadThreadSchedule();
        state.Timing->Started(task, moment);
    }
}

void ReportEnd(const RunState& state, std::int32_t task) {
    if (state.Timing != nullptr && state.Timing->Ended) {
        TaskMoment moment;
        moment.Schedule = ReadThreadSchedule();
        moment.Processor = CurrentProcessor();
        moment.Seconds = static_cast<double>(SecondsNow());
        state.Timing->Ended(task, moment);
    }
}

}  // namespace

void FibonacciTask(RunState& state, std::int32_t k) {
    assert(k >= 1 && k <= 3);
    const auto i = static_cast<std::size_t>(k - 1);
    ReportStart(state, k);
    state.Results[i] = Fibonacci(state.Terms[i]);
    state.Written[i] = WriteFibonacciResult(state.Files, state.Terms[i], state.Results[i], k);
    ReportEnd(state, k);
}

void SortTask(RunState& state, std::int32_t slot) {
    assert(slot == 1 || slot == 2);
    const auto j = static_cast<std::size_t>(slot - 1);
    ReportStart(state, 3 + slot);
    FillAndSort(state.Arrays[j].get(), state.Sizes[j]);
    state.Written[3 + j] =
        WriteSortedArray(state.Files, state.Arrays[j].get(), state.Sizes[j], slot);
    ReportEnd(state, 3 + slot);
}
