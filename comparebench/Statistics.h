#pragma once

// The figures of a comparison: numbers only, which the report, the picture and the
// JSON file each write their own way.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "comparebench/Measurements.h"

struct Summary {
    double Median = 0;  // of an even count, the mean of the two middle values
    double Min = 0;
    double Max = 0;
    int Count = 0;
};

Summary Summarise(std::vector<double> values);

// One task's medians over the repetitions: its wall time and the processor time its
// thread used, in each run.
struct TaskFigures {
    double SequentialSeconds = 0;
    double SequentialCpuSeconds = 0;
    double ThreadedSeconds = 0;
    double ThreadedCpuSeconds = 0;
};

struct Figures {
    Summary Sequential;  // of the runs' measured seconds
    Summary Threaded;
    double Speedup = 0;  // sequential median / threaded median
    // Each pair's own ratio, sequential seconds / threaded seconds, in the order run.
    std::vector<double> PairRatios;
    int PairsFaster = 0;        // pairs whose threaded run was the shorter
    double Work = 0;            // the five tasks' seconds added up, median of the sequential runs
    double LongestTask = 0;     // the longest task, median of the sequential runs
    int Processors = 1;         // those the process may use
    int LogicalProcessors = 1;  // the machine's
    double Bound = 1;           // what the machine allows: min(processors, work / longest task)
    double Efficiency = 0;      // the speedup against the bound
    std::array<TaskFigures, 5> Tasks{};  // task 1..5 at index 0..4
    // What makes these figures doubtful, each a sentence of what it means and what to do.
    std::vector<std::string> Warnings;
};

// The repetitions are paired in the order they ran; both lists hold at least one.
// Processors: those the process may use, and the machine's.
Figures FiguresOf(const Comparison& comparison, int processors, int logicalProcessors = 0);

// The repetitions the picture and the trace show: for an odd count, each run's median
// one; for an even count, where no run is the median, the pair whose own ratio is the
// nearest to the speedup reported (the first of equally near ones), so that the two
// pictured runs give it as closely as the runs allow.
struct PicturedRuns {
    std::size_t Sequential = 0;
    std::size_t Threaded = 0;
    bool OnePair = false;  // both from the pair nearest the median ratio
};
PicturedRuns PicturedRunsOf(const Comparison& comparison);

// The repetition whose measured seconds are the median of an odd count.
std::size_t MedianRepetition(const std::vector<Repetition>& repetitions);
