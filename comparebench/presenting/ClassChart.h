#pragma once

// A class's saved runs in one picture: the speedup against the processors each machine
// let the run use, a point per file with its interval, the files' bounds, and the line
// no speedup passes on p processors (p). Files of one count stand side by side.

#include <string>
#include <vector>

#include "comparebench/compare/ComparedRuns.h"

std::string ClassChartSvg(const std::vector<NamedRun>& runs, char separator);
