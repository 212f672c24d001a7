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
#include "reporting/Html.h"

std::string MeasuredRunsPage(const Options& options, const MeasuredRuns& comparison,
                             const Figures& figures, const Scaling& scaling,
                             const Provenance& provenance, char separator);

// comparebench --compare --report: the saved runs side by side, each named by its file;
// each file's difference from the first is told first, one sentence a file (a class:
// its ClassSection). The files refused are listed, each with its reason.
std::string ComparedRunsPage(const std::vector<NamedRun>& runs, char separator,
                             const ComparisonNotes& notes = {});

// A class as its page shows it, and classboard's board likewise: first the runs too
// short to mean anything, the reference and the causes counted; then the chart (each
// point named and linked to its row), the speedups at each count of processors, the
// table of a row a file (id "plik-N") and the files refused.
Html ClassSection(const std::vector<NamedRun>& runs, const ComparedRuns& compared,
                  const ComparisonNotes& notes, char separator);
