#include <gtest/gtest.h>

#include <vector>

#include "comparebench/figures/Figures.h"

namespace {

struct SummaryCase {
    const char* name;
    std::vector<double> values;
    Summary expected;
};

void PrintTo(const SummaryCase& c, std::ostream* os) {
    *os << c.name;
}

class Summaries : public testing::TestWithParam<SummaryCase> {};

TEST_P(Summaries, GiveMedianMinMaxAndCount) {
    const Summary got = Summarise(GetParam().values);
    EXPECT_DOUBLE_EQ(got.Median, GetParam().expected.Median);
    EXPECT_DOUBLE_EQ(got.Min, GetParam().expected.Min);
    EXPECT_DOUBLE_EQ(got.Max, GetParam().expected.Max);
    EXPECT_EQ(got.Count, GetParam().expected.Count);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Summaries,
    testing::Values(SummaryCase{"one", {2.5}, {2.5, 2.5, 2.5, 1}},
                    SummaryCase{"odd_unsorted", {3, 1, 2}, {2, 1, 3, 3}},
                    SummaryCase{"even_means_the_middle_two", {4, 1, 3, 2}, {2.5, 1, 4, 4}},
                    SummaryCase{"none", {}, {0, 0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

// A repetition whose five tasks ran one after another (or side by side) for the given
// seconds.
Repetition Sequential(std::vector<double> tasks) {
    Repetition repetition;
    double at = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        repetition.Tasks[k] = {at, at + tasks[k], 0, 0};
        at += tasks[k];
    }
    repetition.Seconds = at;
    return repetition;
}

Repetition Threaded(double seconds) {
    Repetition repetition;
    repetition.Seconds = seconds;
    return repetition;
}

TEST(Figures, SpeedupPairRatiosBoundAndEfficiency) {
    MeasuredRuns comparison;
    // Three tasks of 1 s and two short ones: work 3.02 s, longest task 1 s.
    comparison.Sequential = {Sequential({1, 1, 1, 0.01, 0.01}), Sequential({1, 1, 1, 0.01, 0.01}),
                             Sequential({1.2, 1, 1, 0.01, 0.01})};
    comparison.Threaded = {Threaded(1.51), Threaded(2.02), Threaded(1.61)};
    const Figures figures = FiguresOf(comparison, 2);
    EXPECT_DOUBLE_EQ(figures.Sequential.Median, 3.02);
    EXPECT_DOUBLE_EQ(figures.Threaded.Median, 1.61);
    EXPECT_DOUBLE_EQ(figures.Speedup, 3.02 / 1.61);
    // Each pair's own ratio, in the order run; each threaded run was the shorter.
    ASSERT_EQ(figures.PairRatios.size(), 3u);
    EXPECT_DOUBLE_EQ(figures.PairRatios[0], 3.02 / 1.51);
    EXPECT_DOUBLE_EQ(figures.PairRatios[1], 3.02 / 2.02);
    EXPECT_DOUBLE_EQ(figures.PairRatios[2], 3.22 / 1.61);
    EXPECT_EQ(figures.PairsFaster, 3);
    EXPECT_DOUBLE_EQ(figures.Work, 3.02);
    EXPECT_DOUBLE_EQ(figures.LongestTask, 1);
    EXPECT_DOUBLE_EQ(figures.Bound, 2);  // the processors, not the 3.02 the tasks allow
    EXPECT_DOUBLE_EQ(figures.Efficiency, (3.02 / 1.61) / 2);

    // On more processors the longest task bounds it.
    const Figures many = FiguresOf(comparison, 8);
    EXPECT_DOUBLE_EQ(many.Bound, 3.02);
    EXPECT_EQ(many.Processors, 8);
}

TEST(Figures, OneLongTaskAllowsAlmostNothing) {
    MeasuredRuns comparison;
    comparison.Sequential = {Sequential({9, 0.5, 0.5, 0, 0})};
    comparison.Threaded = {Threaded(9)};
    const Figures figures = FiguresOf(comparison, 4);
    EXPECT_NEAR(figures.Bound, 10.0 / 9, 1e-12);
    EXPECT_NEAR(figures.Speedup, 10.0 / 9, 1e-12);
    EXPECT_NEAR(figures.Efficiency, 1, 1e-12);
    ASSERT_EQ(figures.PairRatios.size(), 1u);
    EXPECT_EQ(figures.PairsFaster, 1);
}

TEST(MedianRepetition, IsTheMiddleByTime) {
    EXPECT_EQ(MedianRepetition({Threaded(3), Threaded(1), Threaded(2)}), 2u);
    EXPECT_EQ(MedianRepetition({Threaded(5)}), 0u);
}

// Odd: each run's median repetition. Even: the one pair whose ratio is the nearest to
// the speedup reported, so that the pictured runs give it.
TEST(PicturedRuns, AreTheMediansOrForAnEvenCountThePairNearestTheMedianRatio) {
    MeasuredRuns odd;
    odd.Sequential = {Threaded(4), Threaded(6), Threaded(5)};
    odd.Threaded = {Threaded(3), Threaded(2), Threaded(1)};
    const PicturedRuns oddRuns = PicturedRunsOf(odd);
    EXPECT_EQ(oddRuns.Sequential, 2u);
    EXPECT_EQ(oddRuns.Threaded, 1u);
    EXPECT_FALSE(oddRuns.OnePair);

    MeasuredRuns even;
    // Ratios 1.0, 2.4, 2.0, 2.06; medians 3.85 s and 2 s: the speedup is 1.925, nearest
    // the third pair's.
    even.Sequential = {Threaded(2), Threaded(6), Threaded(4), Threaded(3.7)};
    even.Threaded = {Threaded(2), Threaded(2.5), Threaded(2), Threaded(1.8)};
    const PicturedRuns evenRuns = PicturedRunsOf(even);
    EXPECT_EQ(evenRuns.Sequential, 2u);
    EXPECT_EQ(evenRuns.Threaded, 2u);
    EXPECT_TRUE(evenRuns.OnePair);
}

}  // namespace
