#pragma once

// The processor scan in the report: the table, and the sentence of where the curve
// flattens and why.

#include <string>

#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/measuring/Choices.h"

// Wrapped to `columns`; its table is narrower than 60 columns.
std::string ScalingText(const Choices& choices, const Figures& figures, const Scaling& scaling,
                        char separator, int columns = 80);
