#pragma once

// The median repetition of each run in the Trace Event Format, which Perfetto's viewer
// and chrome://tracing open: a process per run, a named thread per task, one complete
// event per task with its start and length in microseconds from the run's start, and
// the processor at the task's start and end.

#include <string>

#include "comparebench/Options.h"
#include "comparebench/Statistics.h"

std::string TraceJson(const Options& options, const Comparison& comparison);

// Every measured time and every figure, for scripts.
std::string FiguresJson(const Options& options, const Comparison& comparison,
                        const Figures& figures);
