#pragma once

// The order saved runs are shown in. The reference, the run every other is compared
// with, comes first; the others follow in natural order, digits read as numbers (k2
// before k10), so that a file's place follows its name and not the order a shell or a
// folder listed it in. A refused file is listed in the same order, with its reason.

#include <string>
#include <string_view>
#include <vector>

#include "comparebench/compare/NamedRun.h"

// Whether `a` comes before `b` naturally: each run of digits compared as a number (k02
// and k2 alike, then the one with fewer leading zeros first), everything else byte by
// byte.
bool NaturallyBefore(std::string_view a, std::string_view b);

// The runs with the one at `reference` first and the others after it in natural order
// of their names (runs of one name in the order given).
std::vector<NamedRun> InClassOrder(std::vector<NamedRun> runs, std::size_t reference);

// A file that could not be read or was refused, and why (a short Polish phrase).
struct RefusedFile {
    std::string File;
    std::string Reason;
};

// What the outputs say of the files besides their runs.
struct ComparisonNotes {
    std::vector<RefusedFile> Refused;  // in natural order
    // Why the first run is the reference, said after its name in a class: "pierwszy
    // podany plik".
    std::string ReferenceReason;
};

// The refused files in natural order of their names.
void SortNaturally(std::vector<RefusedFile>& refused);
