#pragma once

// What the runs of a comparison are made of: the three terms of the Fibonacci tasks, the
// two sizes of the sorted arrays, and how many times each run is measured. The command
// line's options are these and much else; a saved run holds them alone; whatever needs
// no more takes these.

#include <array>
#include <cstdint>
#include <vector>

struct Choices {
    std::array<std::int32_t, 3> Terms{40, 40, 40};
    std::array<std::int32_t, 2> Sizes{450, 450};
    int Runs = 6;  // measured repetitions of each run, 1..100
};

// The choices, and the counts of processors the threaded run is measured on besides
// all of them (a processor scan): ascending, each once; empty, no scan.
struct ScanChoices : Choices {
    std::vector<int> Processors;
};
