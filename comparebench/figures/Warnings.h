#pragma once

// What makes a comparison's figures doubtful, said in Polish in the report and kept in
// the JSON file: each warning says what it means and what to do.

#include <string>
#include <vector>

#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/measuring/Choices.h"

// The sequential run's median below this measures thread start-up and file writing
// more than the tasks.
inline constexpr double ShortestTrustedRun = 0.050;

// What other programs took of the processors while the runs were measured: the share
// of the processors' time above which the runs are said to be disturbed.
inline constexpr double BusyShare = 0.10;

// Others' share of the processors' time from which they count as present: a speedup above
// the bound may then come from the threads' larger share of the processors.
inline constexpr double OthersPresentShare = 0.05;

// One thread that had less than this of a processor on average (its tasks' processor
// time over the run's median wall time) did not get a whole one.
inline constexpr double WholeProcessor = 0.9;

// How far above the bound the five threads' processors against the one thread's must
// lie to make up a speedup above the bound: beyond the processor clock's own spread.
inline constexpr double BoundTolerance = 0.05;

// The warnings of the figures, the busy machine's among them where figures.OthersUse
// is known.
std::vector<Warning> WarningsOf(const Choices& choices, const Figures& figures, char separator);

// Where the speedup lies above the bound: what was measured to cause it, in a few words
// for a headline ("jeden wątek nie miał całego procesora"), as the over-bound warning
// says it in full. Empty where the speedup lies within the bound.
std::string OverBoundCause(const Figures& figures);

// The same task's processor time in the two runs differing by more than this share
// means processors of unequal speed: the computation is the same.
inline constexpr double UnequalProcessorTime = 0.10;

// What makes the scan's figures doubtful: a count of processors on which every pair
// was faster than the bound allows.
std::vector<Warning> ScalingWarnings(const Scaling& scaling, char separator);
