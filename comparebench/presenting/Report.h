#pragma once

// The report on standard output, in Polish like the rest of the programs, its numbers
// with the user's decimal separator: first a short summary (the speedup with its verdict
// and how sure it is, the bound and the efficiency, the warning that matters most), then
// the details, every paragraph wrapped to the console's width.

#include <string>

#include "comparebench/figures/Figures.h"
#include "comparebench/measuring/Choices.h"

// The report wrapped to `width` columns: no line is longer.
std::string ReportText(const Choices& choices, const Figures& figures, char decimalSeparator,
                       int width = 80);

// The speedup as the headline says it: "1,93 razy szybciej", "0,85 razy szybciej, czyli
// wolniej". A figure that two decimals show as 1,00 is never called faster or slower
// against its verdict: with the verdict, as many decimals as tell it from 1 ("1,004 razy
// szybciej"); without one, "tyle samo (1,00 razy)".
std::string SpeedupWords(const Figures& figures, char separator);
// The decimals SpeedupWords shows the speedup with.
int SpeedupDecimals(const Figures& figures);

// What the verdict is and how sure: "wątki są szybsze, z pewnością 96,9 % (6 par)"; below
// DecidingConfidence, that so few pairs cannot decide and how many can; an interval
// holding 1, that it is open and how many pairs might decide.
std::string VerdictSentence(const Figures& figures, char separator);

// "stosunek w parze to … ; ich mediana leży w przedziale 1,60 … 1,90 z pewnością 93,8 %
// (5 par): wątki są szybsze", with how many pairs might decide or would reach the aimed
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

// What a pair's ratio is, said once in plain words.
inline constexpr const char* PairRatioMeaning =
    "stosunek w parze to czas jednego wątku podzielony przez czas pięciu wątków w tym samym "
    "powtórzeniu (więcej niż 1: wątki szybsze)";

// Where the speedup stands above the bound: "ponad granicę maszyny 2,00 razy: <the measured
// cause>"; empty within it.
std::string OverBoundMark(const Figures& figures, char separator);

// Which task times the bound, the ceiling, the plateau and the models are made of.
std::string TaskTimesBasis(const Figures& figures);
