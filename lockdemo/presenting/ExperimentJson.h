#pragma once

// lockdemo --experiment --json: every way's figures, for scripts.

#include <string>

#include "lockdemo/experiment/Experiment.h"

std::string ExperimentJson(const ExperimentOutcome& experiment);
