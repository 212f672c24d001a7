#pragma once

// What lockdemo --experiment prints: per way what each writer did, then the ways side
// by side, in Polish, with the decimal separator of comparebench's report.

#include <string>

#include "lockdemo/Experiment.h"

std::string ExperimentText(const ExperimentOutcome& experiment, char separator);

// What each way shows, for a student: one sentence a way.
std::string GuardLesson(Guard way);
