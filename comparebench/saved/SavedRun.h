#pragma once

// A comparison saved by --json, read back for --compare. The files come from other
// people's machines: everything in them is checked before it is used, and a file that
// is not JSON, not comparebench's, of another format or with a value out of its range is
// refused with the reason, and so is one whose figures do not fit together
// (SavedRunChecks.h).

#include <string>
#include <string_view>
#include <variant>

#include "commandline/ShellQuoting.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/measuring/Choices.h"
#include "comparebench/measuring/Measurements.h"
#include "comparebench/measuring/Provenance.h"

struct SavedRun {
    Provenance Made;
    ::Choices Choices;  // the terms, the sizes and the runs
    Figures Shown;      // the figures as the file gives them, never worked out again
    MeasuredRuns Runs;  // every repetition, for the pictures
    int Format = 0;     // the file's format
    // The shell its command line was quoted for, which tells the system that made it:
    // its "commandShell", or, in files without one, PowerShell where the system is Windows.
    CommandShell Shell = CommandShell::Posix;
};

// The most a saved file may hold: larger is not a file comparebench wrote.
inline constexpr std::size_t LargestSavedFile = 64 * 1024 * 1024;
// A saved run nests 8 levels deep and holds some 200,000 values with a scan of 16
// processors and 100 runs; these bound what reading a file costs.
inline constexpr int DeepestNesting = 16;
inline constexpr std::size_t MostValues = 1'000'000;

// The run saved in the text, or why it is not one (a short Polish phrase).
std::variant<SavedRun, std::string> ReadSavedRun(std::string_view text);
