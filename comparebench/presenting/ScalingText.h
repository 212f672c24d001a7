#pragma once

// The processor scan in the report: the table, and the sentence of where the curve
// flattens and why.

#include <string>

#include "comparebench/Options.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"

std::string ScalingText(const Options& options, const Figures& figures, const Scaling& scaling,
                        char separator);
