#pragma once

// One press of "Do It!" in multibench: five tasks in five threads released together.

#include <cstdint>
#include <functional>
#include <string>

#include "benchmarks/RunState.h"
#include "platform/SuspendedThread.h"

inline constexpr const char* MultibenchPrefix = "WieleWat";

// The run state of multibench: zero at start, overwritten by every run.
extern RunState ThreadedRunState;

// Observation points for tests and measurements; empty in the programs.
struct ThreadedRunHooks {
    // On the calling thread once all five threads exist, just before the first reading.
    std::function<void()> AllCreated;
    // On each worker as it passes its start gate, before its task.
    std::function<void(std::int32_t taskNumber)> TaskReleased;
    // Makes the suspended threads; tests replace it to make a creation fail.
    SuspendedThreadFactory CreateThread = CreateSuspendedThread;
    // At each task's start and end, on its thread.
    TaskTimingHooks Timing;
};

// Thread routines; the parameter addresses the worker's TaskNumber cell (1..3 for the
// Fibonacci tasks, 4..5 for the sort tasks). Another number ends the worker at once.
std::uint32_t FibonacciWorker(void* parameter);
std::uint32_t SortWorker(void* parameter);

// Reads the boxes, runs the five tasks in five threads and waits for all of them;
// returns the seconds from just before the first thread is released to the end of the
// last, and how many result files were not written.
// Throws Exception when a worker thread cannot be created; the threads already made
// then end without doing their task.
RunResult ThreadedRun(const ChoiceSource& form, const RunSettings& settings,
                      const ThreadedRunHooks& hooks = {});

// The window's message: "Czas wykonywania obliczen: <seconds> sekund".
std::string ThreadedRunMessage(const RunResult& result, const RunSettings& settings);
