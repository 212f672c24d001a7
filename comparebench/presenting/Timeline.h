#pragma once

// The picture of one median repetition of each run, one above the other on a common
// time axis: a row per task, a bar from its start to its end coloured by the logical
// processor it started on, the elapsed time of each run marked. A self-contained SVG:
// no script, no font to fetch.

#include <string>

#include "comparebench/figures/Figures.h"
#include "comparebench/measuring/Choices.h"

std::string TimelineSvg(const Choices& choices, const MeasuredRuns& comparison,
                        const Figures& figures, char decimalSeparator);
