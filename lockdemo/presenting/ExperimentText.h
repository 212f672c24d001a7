#pragma once

// What lockdemo --experiment prints: per way what each writer did, then the ways side
// by side, in Polish, with the decimal separator of comparebench's report.

#include <string>

#include "lockdemo/experiment/Experiment.h"

std::string ExperimentText(const ExperimentOutcome& experiment, char separator);

// What the experiment's own measuring does to what it measures: every way records the
// lineage, and the takers of a lock sign. Sentences ending at line ends.
std::string InstrumentsNote();

// What each way shows, for a student: one sentence a way.
std::string GuardLesson(Guard way);
