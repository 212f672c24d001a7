/*
 * Measures a thread's run time in time-stamp counter cycles where that counter is usable, and in
 * 100 ns units otherwise. The choice is made once, in the constant start, and the reading, the
 * tick length and the resolution all follow it, so that ticks and their unit match.
 */
#include "platform/ThreadSchedule.h"

#include <cpuid.h>
#include <windows.h>
#include <x86intrin.h>

namespace {

bool InvariantTimeStampCounter() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Leaf 0x80000000 returns the highest extended leaf, so 0x80000007 is asked for only when it
    // exists; bit 8 of its EDX reports the invariant counter.
    if (__get_cpuid(0x80000000, &a, &b, &c, &d) == 0 || a < 0x80000007) {
        return false;
    }
    __get_cpuid(0x80000007, &a, &b, &c, &d);
    return (d & (1u << 8)) != 0;
}

// The time-stamp counter and the performance counter read together when the program
// starts: their advance since then gives the counter's rate.
struct Calibration {
    unsigned long long Cycles = __rdtsc();
    LARGE_INTEGER Counter = [] {
        LARGE_INTEGER now{};
        ::QueryPerformanceCounter(&now);
        return now;
    }();
    // Cycles are chosen only if a trial QueryThreadCycleTime succeeds as well.
    bool Cycle = [] {
        ULONG64 cycles = 0;
        return InvariantTimeStampCounter() &&
               ::QueryThreadCycleTime(::GetCurrentThread(), &cycles) != 0;
    }();
};
const Calibration start;

std::int64_t HundredNanoseconds(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

}  // namespace

ThreadScheduleReading ReadThreadSchedule() {
    ThreadScheduleReading reading;
    if (start.Cycle) {
        ULONG64 cycles = 0;
        ::QueryThreadCycleTime(::GetCurrentThread(), &cycles);
        reading.CpuTicks = static_cast<std::int64_t>(cycles);
        return reading;
    }
    FILETIME created{}, exited{}, kernel{}, user{};
    if (::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) {
        reading.CpuTicks = HundredNanoseconds(kernel) + HundredNanoseconds(user);
    }
    return reading;
}

double CpuTickSeconds() {
    if (!start.Cycle) {
        return 1e-7;
    }
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    // Both counters are measured from the same start: 3000000000 cycles in 1 s give about 3.3e-10
    // s per cycle. The estimate steadies as the program runs longer.
    const unsigned long long cycles = __rdtsc() - start.Cycles;
    const double seconds = static_cast<double>(now.QuadPart - start.Counter.QuadPart) /
                           static_cast<double>(frequency.QuadPart);
    // Returns 0 rather than dividing when no advance can be seen yet.
    return cycles > 0 && seconds > 0 ? seconds / static_cast<double>(cycles) : 0;
}

double CpuResolutionSeconds() {
    if (start.Cycle) {
        return CpuTickSeconds();
    }
    // The clock tick GetThreadTimes counts in.
    DWORD adjustment = 0;
    DWORD increment = 0;
    BOOL disabled = FALSE;
    if (::GetSystemTimeAdjustment(&adjustment, &increment, &disabled) && increment > 0) {
        // The increment is in 100 ns units: 156250 gives 0.015625 s, the same as the fallback
        // below.
        return static_cast<double>(increment) * 1e-7;
    }
    return 0.015625;
}

bool ReadyTimeKnown() {
    return false;
}
