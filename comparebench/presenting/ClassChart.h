#pragma once

// A class's saved runs in one picture: the speedup against the processors each machine
// let the run use, a point per file with its interval, the files' bounds, and the line
// no speedup passes on p processors (p). Files of one count stand side by side, each
// point titled with its file's name and figures and linked to its row of the class
// table (id "plik-N", N counted from 1); a run too short to mean anything drawn hollow
// and grey.

#include <string>
#include <vector>

#include "comparebench/compare/ComparedRuns.h"

std::string ClassChartSvg(const std::vector<NamedRun>& runs, char separator);
