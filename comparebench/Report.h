#pragma once

// The report on standard output, in Polish like the rest of the programs, its numbers
// with the user's decimal separator.

#include <string>

#include "comparebench/Options.h"
#include "comparebench/Statistics.h"

std::string ReportText(const Options& options, const Figures& figures, char decimalSeparator);
