#pragma once

// The table lockdemo --stats prints after the six reader lines: what each writer did
// with ValueLock so far, how long each reader waited for PrintLock, and how long the
// demonstration took up to its last reader.

#include <string>

#include "lockdemo/Threads.h"

std::string LockStatisticsText(const LockCounters& counters, double seconds);
