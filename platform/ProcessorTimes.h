#pragma once

// What the processors did: the time they were busy, whoever ran on them, and the time
// this process ran. Two readings' difference tells how much of the processors other
// programs took meanwhile.

#include <optional>

struct ProcessorTimes {
    double BusySeconds = 0;  // of the processors this process may use, added up
    double OwnSeconds = 0;   // this process's threads, added up
    double Resolution = 0;   // the least time either counts, in seconds
    int Processors = 1;      // how many processors BusySeconds covers
};

// Linux: /proc/stat's lines of the processors in this process's affinity (user, nice,
// system, irq and softirq time, in clock ticks) and getrusage(RUSAGE_SELF). Windows:
// GetSystemTimes (all processors: busy is kernel and user less idle) and
// GetProcessTimes. None where the system does not tell.
std::optional<ProcessorTimes> ReadProcessorTimes();
