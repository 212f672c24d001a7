#pragma once

// How sure a speedup is: a distribution-free interval for the median of the pairs' own
// ratios, made of two of the sorted ratios, with the exact probability that it covers
// the median whatever the ratios' distribution. For n pairs, the k-th smallest and the
// k-th largest cover it with probability 1 - 2·P(Binomial(n, 1/2) < k).

#include <string>
#include <vector>

struct MedianInterval {
    double Low = 0;
    double High = 0;
    double Confidence = 0;  // its exact coverage, 0..1
    int Rank = 1;           // k: the k-th smallest and the k-th largest ratio
};

// The coverage of the k-th smallest and the k-th largest of n values, 1 <= k <= (n+1)/2.
double MedianCoverage(int n, int k);

// The coverage aimed at: the interval chosen is the narrowest whose coverage is at least
// this, where the count of pairs allows one; else the least and greatest ratio.
inline constexpr double AimedConfidence = 0.95;

// The interval for the ratios given; empty: all zero.
MedianInterval MedianIntervalOf(std::vector<double> ratios);

// The least coverage that allows a verdict: below it, an interval wholly on one side of 1
// says no more than a toss of a coin or two (two pairs cover the median with 50 %).
inline constexpr double DecidingConfidence = 0.90;

enum class Verdict { Faster, Slower, Undecided };

// Where the interval lies: faster when all of it lies above 1, slower when all of it lies
// below, undecided otherwise; whatever its confidence.
Verdict SideOf(const MedianInterval& interval);

// What the interval allows to say: its side, where its confidence is at least
// DecidingConfidence; undecided otherwise.
Verdict VerdictOf(const MedianInterval& interval);

// "faster", "slower", "undecided": the verdict's name in the JSON file.
std::string VerdictName(Verdict verdict);
// The same in a word the report uses: "szybsze", "wolniejsze", "nierozstrzygnięte".
std::string VerdictWord(Verdict verdict);

// The least count of pairs whose interval reaches AimedConfidence.
int PairsForAimedConfidence();

// The least count of pairs whose interval reaches DecidingConfidence: fewer never decide.
int PairsForDecidingConfidence();

// About how many pairs would narrow the interval enough to decide: its half-width
// shrinks as one over the square root of the count, and it decides once it no longer
// reaches 1 from the median. At least PairsForAimedConfidence() and more than `pairs`;
// 0 when the median ratio is 1, where no count decides.
int PairsToDecide(const MedianInterval& interval, double medianRatio, int pairs);
