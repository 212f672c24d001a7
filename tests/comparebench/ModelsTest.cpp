// The three models of what more processors would buy, against cases worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "comparebench/figures/Models.h"

namespace {

struct ModelCase {
    const char* name;
    std::vector<double> tasks;
    int processors;
    ModelSpeedups expected;
};

void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.name;
}

class Models : public testing::TestWithParam<ModelCase> {};

TEST_P(Models, PredictAsWorkedOutByHand) {
    const ModelCase& c = GetParam();
    const ModelSpeedups got = PredictedSpeedups(c.tasks, c.processors);
    EXPECT_NEAR(got.Bound, c.expected.Bound, 1e-3);
    EXPECT_NEAR(got.EqualShare, c.expected.EqualShare, 1e-3);
    EXPECT_NEAR(got.ListScheduling, c.expected.ListScheduling, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Models,
    testing::Values(
        // Three equal tasks on two processors: shared, all end at 1.5; in turn, the
        // third waits for the first.
        ModelCase{"three_equal_on_two", {1, 1, 1, 0, 0}, 2, {2, 2, 1.5}},
        ModelCase{"three_equal_on_three", {1, 1, 1, 0, 0}, 3, {3, 3, 3}},
        // One long task (the golden ratio's worth): shared, the long one is slowed while
        // the short ones run; in turn, the short ones run one after the other beside it.
        ModelCase{"one_long_on_two", {2.618, 1, 1, 0, 0}, 2, {1.764, 1.481, 1.764}},
        ModelCase{"one_processor", {2.618, 1, 1, 0.5, 0.1}, 1, {1, 1, 1}},
        ModelCase{"more_processors_than_tasks", {1, 2, 3, 0, 0}, 16, {2, 2, 2}},
        ModelCase{"no_work", {0, 0, 0, 0, 0}, 4, {1, 1, 1}}),
    [](const auto& info) { return info.param.name; });

// Whatever the tasks and processors: the bound is never beaten, nothing is below 1.
TEST(Models, TheBoundIsNeverBeatenAndNothingIsBelowOne) {
    const std::vector<std::vector<double>> taskSets{{1, 1, 1, 0, 0},
                                                    {2.618, 1, 1, 0, 0},
                                                    {5, 0.1, 0.1, 0.1, 0.1},
                                                    {1, 2, 3, 4, 5},
                                                    {0.3, 0.3, 0.3, 0.001, 0.002}};
    for (const auto& tasks : taskSets) {
        for (int p = 1; p <= 20; ++p) {
            const ModelSpeedups got = PredictedSpeedups(tasks, p);
            EXPECT_GE(got.Bound + 1e-9, std::max(got.EqualShare, got.ListScheduling)) << p;
            EXPECT_GE(std::min(got.EqualShare, got.ListScheduling) + 1e-9, 1.0) << p;
        }
    }
}

}  // namespace
