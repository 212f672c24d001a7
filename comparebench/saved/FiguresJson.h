#pragma once

// Every measured time and every figure, for scripts: the JSON file of --json.

#include <string>
#include <vector>

#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/measuring/Choices.h"
#include "comparebench/measuring/Provenance.h"

// The saved file's format: a reader refuses files of another. Format 1 lacked the
// speedup's interval, its verdict and the guess; format 2 gave a verdict wherever the
// interval lay on one side of 1, however low its confidence, and its runs were 5 where
// its command names none. Their files are still read.
inline constexpr int SavedFormat = 3;
inline constexpr int OldestSavedFormat = 1;

// The count of runs of a command that names none, in files of formats before 3.
inline constexpr int RunsBeforeFormat3 = 5;

std::string FiguresJson(const Choices& choices, const MeasuredRuns& comparison,
                        const Figures& figures, const Scaling& scaling,
                        const std::vector<ScanPoint>& scan, const Provenance& provenance);
