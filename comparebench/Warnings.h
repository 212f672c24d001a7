#pragma once

// What makes a comparison's figures doubtful, said in Polish in the report and kept in
// the JSON file: each warning says what it means and what to do.

#include <optional>
#include <string>
#include <vector>

#include "comparebench/Scaling.h"
#include "comparebench/Statistics.h"

// The sequential run's median below this measures thread start-up and file writing
// more than the tasks.
inline constexpr double ShortestTrustedRun = 0.050;

// loadAverage: the system's load average over the minute before the runs, where the
// system tells it.
std::vector<std::string> WarningsOf(const Figures& figures, std::optional<double> loadAverage,
                                    char separator);

// What makes the scan's figures doubtful: a count of processors on which every pair
// was faster than the bound allows.
std::vector<std::string> ScalingWarnings(const Scaling& scaling, char separator);
