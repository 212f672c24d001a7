#pragma once

// The state of one benchmark run, shared by the threaded and the sequential run.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "benchmarks/Choices.h"
#include "core/ResultFiles.h"
#include "platform/ThreadSchedule.h"

// When a task starts or ends: the clock's reading (SecondsNow) and the logical processor
// the task's thread ran on at that moment.
struct TaskMoment {
    double Seconds = 0;
    int Processor = -1;
    ThreadScheduleReading Schedule;  // what the system has counted of its thread so far
};

// Observation points of the tasks, for measurements: called on the task's own thread at
// its start and at its end (its result file written). Each task reports only itself,
// so what the hooks record per task needs no lock.
struct TaskTimingHooks {
    std::function<void(std::int32_t task, const TaskMoment& moment)> Started;
    std::function<void(std::int32_t task, const TaskMoment& moment)> Ended;
};

struct RunState {
    std::array<std::int32_t, 3> Terms{};    // a TermChoices value, or 0
    std::array<std::int32_t, 3> Results{};  // Fibonacci of the term of the same index
    std::array<std::int32_t, 2> Sizes{};    // a SizeChoices value, or 0
    std::array<std::unique_ptr<std::int32_t[]>, 2> Arrays;  // Sizes[j] elements each
    ResultFileNames Files;                                  // where this program's tasks write
    // Whether task 1..5 wrote its result file; each task sets only its own entry.
    std::array<bool, 5> Written{};
    // The timing hooks of the run under way, or none (the windows set none).
    const TaskTimingHooks* Timing = nullptr;
};

// What one run measured, for the window (or any other caller) to show.
struct RunResult {
    double Seconds = 0;       // the measured interval
    int FilesNotWritten = 0;  // result files of the run that could not be written
    double Start = 0;         // the clock's reading where the interval begins
};

// Hands the run's timing hooks to its tasks for as long as it lives.
class TimedTasks {
  public:
    TimedTasks(RunState& state, const TaskTimingHooks& hooks) : state_(state) {
        state_.Timing = &hooks;
    }
    ~TimedTasks() { state_.Timing = nullptr; }
    TimedTasks(const TimedTasks&) = delete;
    TimedTasks& operator=(const TimedTasks&) = delete;

  private:
    RunState& state_;
};

// Steps that open every run: the three terms and two sizes from the boxes, in box order.
void ReadChoices(RunState& state, const ChoiceSource& form);
// The run's result files go to the folder given, which is made when it is missing
// where the system lets the programs make it.
void PrepareResultFiles(RunState& state, const std::string& folder, const char* prefix);
// The result once every task has ended: the interval from the reading start to the
// reading end.
RunResult ResultOf(const RunState& state, double start, double end);
// Two new arrays, elements left for the sort tasks to fill; the previous run's go.
void AllocateArrays(RunState& state);

// What a run needs from its surroundings besides the boxes.
struct RunSettings {
    std::string ResultFolder;     // with its closing separator
    char DecimalSeparator = '.';  // of the message's number
};

// "<opening><elapsed seconds> sekund", the number written by FloatToText; when result
// files were not written, a second line says how many and in which folder.
std::string ElapsedMessage(const char* opening, const RunResult& result,
                           const RunSettings& settings);
