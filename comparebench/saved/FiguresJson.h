#pragma once

// Every measured time and every figure, for scripts: the JSON file of --json.

#include <string>
#include <vector>

#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/measuring/Choices.h"
#include "comparebench/measuring/Provenance.h"

// The saved file's format: a reader refuses files of another. Format 1 lacked the
// speedup's interval, its verdict and the guess; its files are still read.
inline constexpr int SavedFormat = 2;
inline constexpr int OldestSavedFormat = 1;

std::string FiguresJson(const Choices& choices, const MeasuredRuns& comparison,
                        const Figures& figures, const Scaling& scaling,
                        const std::vector<ScanPoint>& scan, const Provenance& provenance);
