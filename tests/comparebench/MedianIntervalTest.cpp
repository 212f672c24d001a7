// How sure a speedup is: the interval's rank and coverage against the binomial sums
// worked out by hand, and the verdict it allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>
#include <vector>

#include "comparebench/figures/MedianInterval.h"

namespace {

struct CoverageCase {
    int n;
    int k;  // the k-th smallest and largest: the narrowest whose coverage is at least 95 %
    // 1 - 2·P(Binomial(n, 1/2) < k) as a fraction over 2^n: 2^n - 2·(C(n,0) + … + C(n,k-1)).
    double numerator;
};

void PrintTo(const CoverageCase& c, std::ostream* os) {
    *os << "n=" << c.n;
}

class Coverage : public testing::TestWithParam<CoverageCase> {};

TEST_P(Coverage, IsTheBinomialSumAndPicksTheNarrowestFromNinetyFivePercent) {
    const CoverageCase& c = GetParam();
    const double denominator = std::pow(2.0, c.n);
    EXPECT_DOUBLE_EQ(MedianCoverage(c.n, c.k), c.numerator / denominator);
    // The ratios 1..n, given out of order: the interval is the k-th from each end.
    std::vector<double> ratios(static_cast<std::size_t>(c.n));
    std::iota(ratios.begin(), ratios.end(), 1.0);
    std::reverse(ratios.begin(), ratios.end());
    std::rotate(ratios.begin(), ratios.begin() + c.n / 3, ratios.end());
    const MedianInterval interval = MedianIntervalOf(ratios);
    EXPECT_EQ(interval.Rank, c.k);
    EXPECT_EQ(interval.Low, c.k);
    EXPECT_EQ(interval.High, c.n - c.k + 1);
    EXPECT_DOUBLE_EQ(interval.Confidence, c.numerator / denominator);
    // Nearest 95 % from above: the next narrower one falls below it.
    if (c.n >= 6) {
        EXPECT_GE(interval.Confidence, 0.95);
        EXPECT_LT(MedianCoverage(c.n, c.k + 1), 0.95);
    } else {
        EXPECT_LT(interval.Confidence, 0.95);  // too few pairs: the least and the greatest
    }
}

INSTANTIATE_TEST_SUITE_P(ByHand, Coverage,
                         testing::Values(CoverageCase{2, 1, 4 - 2}, CoverageCase{3, 1, 8 - 2},
                                         CoverageCase{4, 1, 16 - 2}, CoverageCase{5, 1, 32 - 2},
                                         CoverageCase{6, 1, 64 - 2}, CoverageCase{7, 1, 128 - 2},
                                         CoverageCase{8, 1, 256 - 2},
                                         CoverageCase{9, 2, 512 - 2 * (1 + 9)},
                                         CoverageCase{10, 2, 1024 - 2 * (1 + 10)},
                                         CoverageCase{11, 2, 2048 - 2 * (1 + 11)},
                                         CoverageCase{12, 3, 4096 - 2 * (1 + 12 + 66)}),
                         [](const auto& param) { return "n" + std::to_string(param.param.n); });

TEST(Coverage, OfOnePairIsNone) {
    const MedianInterval interval = MedianIntervalOf({1.7});
    EXPECT_EQ(interval.Confidence, 0);
    EXPECT_EQ(VerdictOf(interval), Verdict::Undecided);
}

struct VerdictCase {
    const char* name;
    std::vector<double> ratios;
    Verdict expected;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

class Verdicts : public testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, ComeFromTheIntervalFromNinetyPercent) {
    const VerdictCase& c = GetParam();
    EXPECT_EQ(VerdictOf(MedianIntervalOf(c.ratios)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Verdicts,
    testing::Values(VerdictCase{"all_above_one", {1.2, 1.9, 1.5, 1.7, 1.8}, Verdict::Faster},
                    VerdictCase{"all_below_one", {0.7, 0.9, 0.8, 0.75, 0.85}, Verdict::Slower},
                    // Wholly above 1, but three pairs cover the median with 75 % only.
                    VerdictCase{"too_few_pairs", {1.4, 1.2, 1.3}, Verdict::Undecided},
                    // Four of five above 1, the median 1.5 well above it: the interval
                    // still holds 1, so nothing is claimed.
                    VerdictCase{"one_pair_below", {0.95, 1.5, 1.6, 1.4, 1.7}, Verdict::Undecided},
                    // Twelve pairs: the 3rd and the 10th; the one low pair falls outside.
                    VerdictCase{"an_outlier_left_out",
                                {0.5, 1.1, 1.2, 1.3, 1.3, 1.4, 1.4, 1.5, 1.5, 1.6, 1.7, 1.8},
                                Verdict::Faster},
                    VerdictCase{"touching_one", {1.0, 1.2, 1.3}, Verdict::Undecided}),
    [](const auto& param) { return std::string(param.param.name); });

// How many pairs would decide: more than now, at least enough for 95 %, and more the
// nearer the median lies to 1.
TEST(PairsToDecide, GrowAsTheMedianNearsOne) {
    const MedianInterval wide{0.9, 1.5, 0.9375, 1};
    const int far = PairsToDecide(wide, 1.3, 5);
    const int near = PairsToDecide(wide, 1.05, 5);
    EXPECT_GE(far, PairsForAimedConfidence());
    EXPECT_GT(far, 5);
    EXPECT_GT(near, far);
    EXPECT_EQ(PairsToDecide(wide, 1.0, 5), 0);
    EXPECT_EQ(PairsForAimedConfidence(), 6);
}

}  // namespace
