#pragma once

// A saved run named by its file: what --compare puts side by side, in the order given.

#include <string>

#include "comparebench/saved/SavedRun.h"

struct NamedRun {
    std::string File;
    SavedRun Run;
};
