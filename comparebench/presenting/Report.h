#pragma once

// The report on standard output, in Polish like the rest of the programs, its numbers
// with the user's decimal separator.

#include <string>

#include "comparebench/figures/Figures.h"
#include "comparebench/measuring/Choices.h"

std::string ReportText(const Choices& choices, const Figures& figures, char decimalSeparator);

// "mediana stosunków w parach leży w przedziale 1,60 … 1,90 z pewnością 93,8 % (5 par):
// wątki są szybsze", with how many pairs might decide or would reach the aimed
// confidence; of one pair, that it gives no certainty and how many pairs give some.
std::string IntervalText(const Figures& figures, char separator);

// The same sentence in three parts, for the page to put the interval's two ends between
// the first two as figures of their own: Lead, "low … high", Middle, then Verdict, what
// the interval allows to say.
struct IntervalWords {
    std::string Lead;
    std::string Middle;
    std::string Verdict;
};
IntervalWords IntervalWordsOf(const Figures& figures, char separator);

// Which task times the bound, the ceiling, the plateau and the models are made of.
std::string TaskTimesBasis(const Figures& figures);
