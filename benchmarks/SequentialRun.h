#pragma once

// One press of "Do It!" in solobench: the same five tasks, one after another on the
// calling thread.

#include <cstdint>
#include <functional>
#include <string>

#include "benchmarks/RunState.h"

inline constexpr const char* SolobenchPrefix = "Watek1";

// The run state of solobench: zero at start, overwritten by every run.
extern RunState SequentialRunState;

// Observation points for tests and measurements; empty in the programs.
struct SequentialRunHooks {
    // Just before task 1..5 starts, inside the measured interval.
    std::function<void(std::int32_t taskNumber)> TaskBegins;
    // At each task's start and end.
    TaskTimingHooks Timing;
};

// Reads the boxes, runs the five tasks in task order, each writing its file before
// the next begins; returns the seconds from just after the allocation to just after
// the last file, and how many result files were not written.
RunResult SequentialRun(const ChoiceSource& form, const RunSettings& settings,
                        const SequentialRunHooks& hooks = {});

// The window's message: "Czas wykonywania obliczen i zapisu: <seconds> sekund".
std::string SequentialRunMessage(const RunResult& result, const RunSettings& settings);
