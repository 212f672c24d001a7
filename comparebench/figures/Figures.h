#pragma once

// The figures of a comparison: numbers only, which the report, the picture and the
// JSON file each write their own way.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "comparebench/figures/MedianInterval.h"
#include "comparebench/figures/Models.h"
#include "comparebench/measuring/Measurements.h"

// What makes the figures doubtful: its kind, for scripts ("busy", "overBound",
// "overBoundShare", "overBoundNoise", "short", "unequalProcessors", "limitRefused"), and a
// sentence of what it means and what to do.
struct Warning {
    std::string Kind;
    std::string Text;
};

// The processors' time other programs used during the measured runs.
struct OthersUse {
    double Seconds = 0;           // busy time of the processors less this process's own
    double ProcessorSeconds = 0;  // the processors' time in all: processors × elapsed
    double Share() const { return ProcessorSeconds > 0 ? Seconds / ProcessorSeconds : 0; }
};

struct Summary {
    double Median = 0;  // of an even count, the mean of the two middle values
    double Min = 0;
    double Max = 0;
    int Count = 0;
};

Summary Summarise(std::vector<double> values);

// One task's median wall time in one run, and its parts: run, ready for a processor,
// blocked. The parts come from the very repetitions whose wall time is the median (the
// middle one, or the mean of the two middle ones), so that they add up to it.
struct TaskTimes {
    double Seconds = 0;
    double CpuSeconds = 0;
    double ReadySeconds = 0;
    double BlockedSeconds = 0;
    double VoluntarySwitches = 0;
    double InvoluntarySwitches = 0;

    // The task's own time: on a processor and blocked, without its waiting for a
    // processor that others had. Where the system does not tell the waiting apart, the
    // wall time.
    double OwnSeconds(bool readyTimeKnown) const {
        return readyTimeKnown ? CpuSeconds + BlockedSeconds : Seconds;
    }
};

struct TaskFigures {
    TaskTimes Sequential;
    TaskTimes Threaded;
};

struct Figures {
    Summary Sequential;  // of the runs' measured seconds
    Summary Threaded;
    double Speedup = 0;  // sequential median / threaded median
    // Each pair's own ratio, sequential seconds / threaded seconds, in the order run.
    std::vector<double> PairRatios;
    int PairsFaster = 0;  // pairs whose threaded run was the shorter
    // How sure: the interval for the median of PairRatios, and what it allows to say.
    MedianInterval SpeedupInterval;
    Verdict SpeedupVerdict = Verdict::Undecided;
    // The user's guess of the speedup, given before measuring.
    std::optional<double> Guess;
    int Processors = 1;                  // those the process may use
    int LogicalProcessors = 1;           // the machine's
    std::array<TaskFigures, 5> Tasks{};  // task 1..5 at index 0..4
    // What the system tells of a task's thread: the least time run it tells from none,
    // and whether it tells the time ready (and the switches) apart from the time blocked.
    double CpuResolutionSeconds = 0;
    bool ReadyTimeKnown = true;

    // Every figure derived from the tasks' times comes from one set of them, the per-task
    // medians of the sequential runs, each task's own time (Tasks[k].Sequential.OwnSeconds:
    // a task waiting for a processor another program had is no longer for it), so that
    // the report, the scan, the JSON file and the pictures cannot tell two bounds.
    double Work = 0;         // the five tasks' times added up
    double LongestTask = 0;  // the longest of them
    int LongestTaskNumber = 1;
    double Ceiling = 1;  // work / longest task: what no count of processors passes
    // The three models for 1 .. max(16, Processors) processors, entry p - 1 for p.
    std::vector<ModelSpeedups> Predicted;
    int Plateau = 1;        // the least count from which none of the models rises
    double Bound = 1;       // what the machine allows: Predicted[Processors - 1].Bound
    double Efficiency = 0;  // the speedup against the bound
    // What other programs took of the processors while the runs were measured, where the
    // system tells it.
    std::optional<OthersUse> Others;
    // What makes these figures doubtful, each a sentence of what it means and what to do.
    std::vector<Warning> Warnings;
};

// The repetitions are paired in the order they ran; both lists hold at least one.
// Processors: those the process may use, and the machine's; readyTimeKnown: whether the
// tasks' waiting is split into ready and blocked.
Figures FiguresOf(const MeasuredRuns& comparison, int processors, int logicalProcessors = 0,
                  bool readyTimeKnown = true);

// Work, the longest task, the ceiling, the models, the plateau, the bound and the
// efficiency, from the tasks' own times in the sequential runs, Processors and Speedup.
void DeriveFromTaskTimes(Figures& figures);

// The interval of the speedup and its verdict, from PairRatios.
void DeriveInterval(Figures& figures);

// The repetitions the picture and the trace show: for an odd count, each run's median
// one; for an even count, where no run is the median, the pair whose own ratio is the
// nearest to the speedup reported (the first of equally near ones), so that the two
// pictured runs give it as closely as the runs allow.
struct PicturedRuns {
    std::size_t Sequential = 0;
    std::size_t Threaded = 0;
    bool OnePair = false;  // both from the pair nearest the median ratio
};
PicturedRuns PicturedRunsOf(const MeasuredRuns& comparison);

// The repetition whose measured seconds are the median of an odd count.
std::size_t MedianRepetition(const std::vector<Repetition>& repetitions);
