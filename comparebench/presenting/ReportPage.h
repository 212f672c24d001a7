#pragma once

// comparebench --report: one page with the finding first (the speedup, the bound, the
// efficiency, the warnings), then the pictures and the tables it rests on, then how to
// read them, then the machine and the command that repeats it. Made from the same
// figures as the JSON file. The pages only put figures worked out elsewhere into HTML,
// through reporting/Html.h, which escapes every text they place.

#include <string>
#include <vector>

#include "comparebench/Options.h"
#include "comparebench/compare/ComparedRuns.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/measuring/Measurements.h"
#include "comparebench/measuring/Provenance.h"

std::string MeasuredRunsPage(const Options& options, const MeasuredRuns& comparison,
                             const Figures& figures, const Scaling& scaling,
                             const Provenance& provenance, char separator);

// comparebench --compare --report: the saved runs side by side, each named by its file;
// each file's difference from the first is told first, one sentence a file.
std::string ComparedRunsPage(const std::vector<NamedRun>& runs, char separator);
