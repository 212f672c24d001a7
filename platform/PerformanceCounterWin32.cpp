/*
 * Passes on the system's performance counter and its frequency, which is fixed at boot and may be
 * read once.
 */
#include <windows.h>

#include "platform/PerformanceCounter.h"

std::int64_t PerformanceCounter() {
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

std::int64_t PerformanceFrequency() {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}
