#pragma once

// What lockdemo's pages show besides the records themselves, worked out here so that the
// pages only put it into HTML: where and when the run was made, the writers' totals, the
// readers' lines in the order they were printed, and each way's longest gap.

#include <cstdint>
#include <string>
#include <vector>

#include "lockdemo/demonstration/Recording.h"
#include "lockdemo/demonstration/Threads.h"
#include "lockdemo/experiment/Experiment.h"

// Where and when the run was made, and the command that repeats it.
struct RunOrigin {
    std::string ProcessorName;  // empty when the system does not tell it
    std::string System;
    std::string Program;               // the version
    std::string Date;                  // UTC, ISO 8601
    std::vector<std::string> Command;  // the program by its name, not its path, first
};

// This run's, from the system, the clock and the arguments given.
RunOrigin ThisRunsOrigin(std::vector<std::string> arguments);

struct WriterTotals {
    std::uint64_t Changes = 0;
    std::uint64_t FailedAttempts = 0;
};

WriterTotals TotalsOf(const LockCounters& counters);

// The six lines in the order the readers printed them, each without the line ends
// before it.
std::vector<std::string> PrintedLines(const LockRecording& recording);

// The longest time one of the way's writers went without a change.
double LongestGap(const WayOutcome& way);
