#pragma once

// comparebench --compare --json: the saved files side by side for scripts: each file's
// machine, choices, speedup with its interval and verdict, and bound; each task's
// difference from the first file in both runs, split into its parts, with the run's
// main cause.

#include <string>
#include <vector>

#include "comparebench/ReportPage.h"

std::string ComparisonJson(const std::vector<NamedRun>& runs);
