#pragma once

// The picture of lockdemo --experiment --timeline: the four ways one under another, each
// writer's changes over the way's time as a strip (darker: more changes), its longest
// time without a change marked, and each way's lost changes in its title.

#include <string>

#include "lockdemo/experiment/Experiment.h"

std::string ExperimentSvg(const ExperimentOutcome& experiment, char separator);
