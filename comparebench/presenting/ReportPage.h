#pragma once

// comparebench --report: one page with the finding first (the speedup, the bound, the
// efficiency, the warnings), then the pictures and the tables it rests on, then how to
// read them, then the machine and the command that repeats it. Made from the same
// figures as the JSON file.

#include <string>
#include <vector>

#include "comparebench/Options.h"
#include "comparebench/compare/NamedRun.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/measuring/Measurements.h"
#include "comparebench/measuring/Provenance.h"
#include "comparebench/saved/SavedRun.h"

std::string MeasuredRunsPage(const Options& options, const MeasuredRuns& comparison,
                             const Figures& figures, const Scaling& scaling,
                             const Provenance& provenance, char separator);

// comparebench --compare --report: the saved runs side by side, each named by its file.
// From this many files on, a class: one table and one chart, the files' timelines folded.
inline constexpr std::size_t ClassSize = 30;

// Each file's difference from the first is told first, one sentence a file.
std::string ComparedRunsPage(const std::vector<NamedRun>& runs, char separator);

// The same on the console.
std::string ComparedRunsText(const std::vector<NamedRun>& runs, char separator);
