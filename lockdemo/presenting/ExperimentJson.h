#pragma once

// lockdemo --experiment --json: every way's figures, for scripts.

#include <string>

#include "lockdemo/Experiment.h"

std::string ExperimentJson(const ExperimentOutcome& experiment);
