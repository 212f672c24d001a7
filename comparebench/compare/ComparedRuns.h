#pragma once

// comparebench --compare: the saved runs side by side, judged once for the console, the
// page and the JSON file: each file's difference from the first, whether the files
// measured the same choices, and, for a class, how many differ most in each part, which
// runs are too short to mean anything, and the speedups at each count of processors.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "comparebench/compare/ClassOrder.h"
#include "comparebench/compare/Differences.h"
#include "comparebench/compare/NamedRun.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/saved/SavedRun.h"

// From this many files on, a class: one table and one chart, the files' timelines folded.
inline constexpr std::size_t ClassSize = 30;

// A run too short to mean anything: its own warning says that its one thread's median
// lies below ShortestTrustedRun, so its figures measure the threads' start and the
// files' writing more than the tasks. Its verdict and efficiency say nothing of its
// machine.
bool TooShort(const SavedRun& run);

// The speedups of a class's runs at one count of processors, the runs too short left
// out: their median, the middle half of them (the quartiles, each between the two
// nearest speedups) and the least and the most.
struct SpeedupSpread {
    double Median = 0;
    double LowerQuartile = 0;
    double UpperQuartile = 0;
    double Least = 0;
    double Most = 0;
};

struct ProcessorCountSpeedups {
    int Processors = 1;
    int Files = 0;
    int Short = 0;                          // of the files, too short to be counted
    std::optional<SpeedupSpread> Speedups;  // none when every file here is too short
};

// The median and quartiles of the values, sorted or not; the values not empty.
SpeedupSpread SpreadOf(std::vector<double> values);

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
    // Each file too short to mean anything, and how many are.
    std::vector<bool> Short;
    int ShortRuns = 0;
    // Each count of processors the files ran on, ascending.
    std::vector<ProcessorCountSpeedups> ByProcessors;
};

// `refused`: how many more files were given and refused; a class is the files given, so
// thirty files with one refused stay a class.
ComparedRuns CompareRuns(const std::vector<NamedRun>& runs, std::size_t refused = 0);

// An efficiency over 100 % as shown with `decimals`: five threads gave more than the
// bound allows.
bool OverTheBound(const Figures& figures, int decimals);
