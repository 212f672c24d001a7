#pragma once

// The figures of a comparison: numbers only, which the report, the picture and the
// JSON file each write their own way.

#include <cstddef>
#include <vector>

#include "comparebench/Measurements.h"

struct Summary {
    double Median = 0;  // of an even count, the mean of the two middle values
    double Min = 0;
    double Max = 0;
    int Count = 0;
};

Summary Summarise(std::vector<double> values);

struct Figures {
    Summary Sequential;  // of the runs' measured seconds
    Summary Threaded;
    double Speedup = 0;        // sequential median / threaded median
    double SpeedupSpread = 0;  // half the range of the pairs' own ratios
    double Work = 0;           // the five tasks' seconds added up, median of the sequential runs
    double LongestTask = 0;    // the longest task, median of the sequential runs
    int Processors = 1;
    double Bound = 1;       // what the machine allows: min(processors, work / longest task)
    double Efficiency = 0;  // the speedup against the bound
};

// The repetitions are paired in the order they ran; both lists hold at least one.
Figures FiguresOf(const Comparison& comparison, int processors);

// The repetition whose measured seconds are the median (the lower of the two middle
// ones for an even count): the one the picture and the trace show.
std::size_t MedianRepetition(const std::vector<Repetition>& repetitions);
