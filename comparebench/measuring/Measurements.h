#pragma once

// The two runs measured side by side: the very runs the windows call, alternating,
// with the start and end of every task.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comparebench/measuring/Choices.h"

// One task within one run: seconds from the run's start (where its measured interval
// begins), and the logical processor at the task's start and end (-1: not known).
struct TaskSpan {
    double Start = 0;
    double End = 0;
    int StartProcessor = -1;
    int EndProcessor = -1;
    // Of the task's wall time: the time its thread ran, and the time it waited ready for
    // a processor (where the system tells it); the rest it was blocked (its result file,
    // a page fault).
    double CpuSeconds = 0;
    double ReadySeconds = 0;
    std::int64_t VoluntarySwitches = 0;
    std::int64_t InvoluntarySwitches = 0;

    double Wall() const { return End - Start; }
    double BlockedSeconds() const { return std::max(Wall() - CpuSeconds - ReadySeconds, 0.0); }
};

// One measured run.
struct Repetition {
    double Seconds = 0;  // the run's own measured interval
    int FilesNotWritten = 0;
    std::array<TaskSpan, 5> Tasks{};  // task 1..5 at index 0..4
};

struct MeasuredRuns {
    std::vector<Repetition> Sequential;
    std::vector<Repetition> Threaded;
};

enum class RunKind { Sequential, Threaded };

// Told before each run: which, the repetition (0 for the warm-up, then 1..runs).
using ProgressReport = std::function<void(RunKind kind, int repetition, int runs)>;

// Whether the sequential run goes first in the pair: in the warm-up pair (0) and in
// every odd one (1, 3, ...); the threaded run first in the even ones.
bool SequentialFirst(int repetition);

// One unmeasured warm-up pair, then runs pairs, in the order SequentialFirst gives, each
// writing its result files into the folder as the windows' runs do. The errors of the
// runs (Exception) go to the caller.
MeasuredRuns MeasureRuns(const Choices& choices, const std::string& resultFolder,
                         const ProgressReport& progress);

// The threaded run measured on fewer processors: paired with sequential runs as in
// Compare (without a warm-up: the comparison before was one), the threaded run's threads
// limited to `Processors` of those the process may use, the sequential run to the first
// of them.
struct ScanPoint {
    int Processors = 0;
    MeasuredRuns Pairs;
    // The system would not limit the threads to that many: nothing was measured, rather
    // than a run on all processors labelled with this count.
    bool LimitRefused = false;
};

// One point for each count of choices.Processors, in order.
std::vector<ScanPoint> ScanProcessors(const ScanChoices& choices, const std::string& resultFolder,
                                      const ProgressReport& progress);
