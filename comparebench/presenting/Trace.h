#pragma once

// The pictured runs (PicturedRunsOf) in the Trace Event Format, which Perfetto's viewer
// and chrome://tracing open: a process per run; in the threaded run a named thread per
// task, in the sequential run the one thread all five ran on; one complete event per
// task with its start and length in microseconds from the run's start, and the
// processor at the task's start and end.

#include <string>

#include "comparebench/figures/Figures.h"
#include "comparebench/measuring/Choices.h"

std::string TraceJson(const Choices& choices, const MeasuredRuns& comparison);
