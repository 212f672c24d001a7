#pragma once

// The report on standard output, in Polish like the rest of the programs, its numbers
// with the user's decimal separator.

#include <string>

#include "comparebench/Options.h"
#include "comparebench/Statistics.h"

std::string ReportText(const Options& options, const Figures& figures, char decimalSeparator);

// "mediana stosunków w parach leży w przedziale 1,60 … 1,90 z pewnością 93,8 % (5 par):
// wątki są szybsze", with how many pairs would decide or reach the aimed confidence.
std::string IntervalText(const Figures& figures, char separator);

// Which task times the bound, the ceiling, the plateau and the models are made of.
std::string TaskTimesBasis(const Figures& figures);
