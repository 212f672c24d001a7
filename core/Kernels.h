#pragma once

// The work the benchmark programs time and the clock they time it with.

#include <cstdint>

#include "core/RandomSource.h"
#include "platform/CalendarClock.h"

// The n-th Fibonacci number (n >= 0), wrapped to 32 bits, by plain double recursion:
// 2*F(n+1)-1 calls in all. That call count is the load the benchmarks measure, so the
// function is built to keep every one of them (see CMakeLists.txt).
std::int32_t Fibonacci(std::int32_t n);

// Seeds the calling thread's RandomSource from the calendar second, fills the count
// elements with draws modulo 500 and bubble-sorts them ascending, with no early exit.
// Seeds even when count is 0 or less, and then touches no element.
void FillAndSort(std::int32_t* array, std::int32_t count,
                 CalendarClock clock = SystemCalendarSeconds);

// The performance counter in seconds. Only differences of two readings mean anything.
long double SecondsNow();
