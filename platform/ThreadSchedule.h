#pragma once

// What the system has counted of the calling thread so far: the time it ran, the time
// it waited ready for a processor, and how often it was switched out. A task's figures
// are the difference of two readings on its own thread.
//
// Linux: the time run from CLOCK_THREAD_CPUTIME_ID (to the nanosecond, the slice under
// way included), the time ready from /proc/thread-self/schedstat (the scheduler's run
// delay), the switches from getrusage(RUSAGE_THREAD). Windows: the time run from
// QueryThreadCycleTime, in cycles of the invariant time-stamp counter, converted by its
// rate measured against the performance counter since the program started; where the
// counter is not invariant or the call fails, GetThreadTimes, which counts in the
// system's clock ticks. Windows tells a thread's ready time only to a trace, and counts
// no switches: there those stay unknown.

#include <cstdint>

struct ThreadScheduleReading {
    std::int64_t CpuTicks = 0;  // the time run, in CpuTickSeconds() units
    double ReadySeconds = 0;
    std::int64_t VoluntarySwitches = 0;    // gave up its processor to wait (a file, a lock)
    std::int64_t InvoluntarySwitches = 0;  // another thread was given its processor
};

ThreadScheduleReading ReadThreadSchedule();

// Seconds per CpuTicks unit, as measured up to this call.
double CpuTickSeconds();

// The least time run that a reading tells apart from none, in seconds.
double CpuResolutionSeconds();

// Whether readings carry the time ready and the switches.
bool ReadyTimeKnown();
