#pragma once

// lockdemo --report: one self-contained page. For the demonstration: what the six
// readers printed, the picture of who held the locks and when, the --stats table and what
// it all shows. For --experiment: the four ways side by side, their picture, and what
// each shows. Both end with the machine and the command that repeats them, as they are
// handed over: the pages read neither the machine nor the clock, and put every text
// into HTML through reporting/Html.h, which escapes it.

#include <string>
#include <vector>

#include "lockdemo/demonstration/Recording.h"
#include "lockdemo/demonstration/Threads.h"
#include "lockdemo/experiment/Experiment.h"
#include "lockdemo/presenting/PageFigures.h"

std::string DemonstrationPage(const LockRecording& recording, const LockCounters& counters,
                              double seconds, const RunOrigin& origin, char separator);

std::string ExperimentPage(const ExperimentOutcome& experiment, const RunOrigin& origin,
                           char separator);
