#pragma once

// comparebench --compare: the saved runs side by side, judged once for the console, the
// page and the JSON file: each file's difference from the first, whether the files
// measured the same choices, and, for a class, how many differ most in each part.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "comparebench/compare/Differences.h"
#include "comparebench/compare/NamedRun.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/saved/SavedRun.h"

// From this many files on, a class: one table and one chart, the files' timelines folded.
inline constexpr std::size_t ClassSize = 30;

struct ComparedRuns {
    // Each file's difference from the first: none for the first file and for files of
    // other choices.
    std::vector<std::optional<FileDifference>> Differences;
    bool IsClass = false;
    // A file measured other choices than the first, so its speedup differs by the tasks
    // too, not only by the machine.
    bool OtherChoices = false;
    // How many files after the first differ from it most in each part (Cause's order),
    // in none, and by other choices.
    std::array<int, 3> MainCauses{};
    int NoDifference = 0;
    int OfOtherChoices = 0;
};

ComparedRuns CompareRuns(const std::vector<NamedRun>& runs);

// An efficiency over 100 % as shown with `decimals`: five threads gave more than the
// bound allows.
bool OverTheBound(const Figures& figures, int decimals);
