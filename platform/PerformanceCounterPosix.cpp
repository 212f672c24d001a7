/*
 * Counts nanoseconds of the monotonic clock, which setting the calendar time does not move, so the
 * frequency is a constant.
 */
#include "platform/PerformanceCounter.h"

#include <ctime>

namespace {
constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
}

std::int64_t PerformanceCounter() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * NanosecondsPerSecond + now.tv_nsec;
}

std::int64_t PerformanceFrequency() {
    return NanosecondsPerSecond;
}
