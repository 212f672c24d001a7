#include "benchmarks/Tasks.h"

#include <cassert>

#include "core/Kernels.h"

void FibonacciTask(RunState& state, std::int32_t k) {
    assert(k >= 1 && k <= 3);
    const auto i = static_cast<std::size_t>(k - 1);
    state.Results[i] = Fibonacci(state.Terms[i]);
    state.Written[i] = WriteFibonacciResult(state.Files, state.Terms[i], state.Results[i], k);
}

void SortTask(RunState& state, std::int32_t slot) {
    assert(slot == 1 || slot == 2);
    const auto j = static_cast<std::size_t>(slot - 1);
    FillAndSort(state.Arrays[j].get(), state.Sizes[j]);
    state.Written[3 + j] =
        WriteSortedArray(state.Files, state.Arrays[j].get(), state.Sizes[j], slot);
}
