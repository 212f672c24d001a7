#pragma once

// comparebench --compare --json: the saved files side by side for scripts: each file's
// machine, choices, speedup with its interval and verdict, and bound; each task's
// difference from the first file in both runs, split into its parts, with the run's
// main cause. File names (bytes) and the files' texts are held as valid UTF-8, what was
// not replaced by U+FFFD and its fields named in "replacedInvalidUtf8", as the measuring
// run's file does. Files refused are listed with their reasons in "refused", which is
// there only when a file was.

#include <string>
#include <vector>

#include "comparebench/compare/ComparedRuns.h"

std::string ComparedRunsJson(const std::vector<NamedRun>& runs, const ComparisonNotes& notes = {});
