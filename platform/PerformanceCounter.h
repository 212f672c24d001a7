#pragma once

#include <cstdint>

// A monotonic high-resolution counter: ticks since an arbitrary origin that never go
// back while the program runs, and the number of ticks per second.
std::int64_t PerformanceCounter();
std::int64_t PerformanceFrequency();
