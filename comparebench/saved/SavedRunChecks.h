#pragma once

// A saved run's figures held against each other and against the runs saved with them,
// before anything of it is shown: a file whose figures cannot all be true (edited, or
// made by something else) would otherwise be shown as measured. So would a command that
// is not the one that made the run, offered to be pasted to repeat it.

#include <optional>
#include <string>

#include "comparebench/saved/SavedRun.h"

// The first field that does not fit, as a short Polish phrase naming it; none when all
// fit. Equal within the rounding of the figures' decimal form.
std::optional<std::string> FirstFieldThatDoesNotFit(const SavedRun& run);
