/*
 * Divides the counter's ticks by their frequency in long double; a frequency of 0 gives 0 instead
 * of a division.
 */
#include "core/Kernels.h"
#include "platform/PerformanceCounter.h"

long double SecondsNow() {
    const std::int64_t frequency = PerformanceFrequency();
    const std::int64_t counter = PerformanceCounter();
    if (frequency == 0) {
        return 0.0L;
    }
    return static_cast<long double>(counter) / static_cast<long double>(frequency);
}
