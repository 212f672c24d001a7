#pragma once

// The table lockdemo --stats prints after the six reader lines: what each writer did
// with ValueLock so far, how long each reader waited for PrintLock, and how long the
// demonstration took up to its last reader.

#include <optional>
#include <string>

#include "lockdemo/demonstration/Threads.h"

// recordingCut: the seconds after which a recording (--timeline, --trace) stopped
// recording the writers' passes, which the table still counts.
std::string StatsTableText(const LockCounters& counters, double seconds,
                           std::optional<double> recordingCut = std::nullopt);
