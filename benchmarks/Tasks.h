#pragma once

// The five tasks of a run, written once: the threaded and the sequential run both call
// these, so both programs time exactly the same work.

#include <cstdint>

#include "benchmarks/RunState.h"

// Task k = 1..3: Results[k-1] = Fibonacci(Terms[k-1]), then the result file of slot k.
void FibonacciTask(RunState& state, std::int32_t k);

// Array slot 1..2: FillAndSort over Arrays[slot-1] with Sizes[slot-1] elements, then the
// sorted-array file of that slot.
void SortTask(RunState& state, std::int32_t slot);
