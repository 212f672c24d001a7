// lockdemo --experiment's ways of guarding the number: what each may lose and what it
// costs, and Jain's fairness index.

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <thread>
#include <vector>

#include "lockdemo/experiment/Experiment.h"
#include "lockdemo/experiment/HolderSignature.h"

namespace {

struct JainCase {
    const char* name;
    std::vector<double> values;
    double expected;
};

void PrintTo(const JainCase& c, std::ostream* os) {
    *os << c.name;
}

class Jain : public testing::TestWithParam<JainCase> {};

TEST_P(Jain, IsTheSquaredSumOverNTimesTheSumOfSquares) {
    EXPECT_NEAR(JainIndex(GetParam().values), GetParam().expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, Jain,
                         testing::Values(JainCase{"all_equal", {5, 5, 5, 5, 5, 5}, 1},
                                         JainCase{
                                             "one_has_everything", {9, 0, 0, 0, 0, 0}, 1.0 / 6},
                                         // (1+2+3)² / (3·(1+4+9)) = 36 / 42
                                         JainCase{"one_two_three", {1, 2, 3}, 36.0 / 42},
                                         JainCase{"none_at_all", {0, 0, 0, 0, 0, 0}, 1}),
                         [](const auto& info) { return info.param.name; });

// Whose holding a failed try of writer 2 met, from the signatures read before and after
// it: (taking, writer), or {0, 0} before any taking.
struct HolderCase {
    const char* name;
    std::uint64_t takingBefore;
    std::uint32_t writerBefore;
    std::uint64_t takingAfter;
    std::uint32_t writerAfter;
    std::uint32_t expected;  // 0: not known
};

void PrintTo(const HolderCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedTryHolder : public testing::TestWithParam<HolderCase> {};

TEST_P(FailedTryHolder, IsKnownOnlyWhereTheHoldingsAroundTheTryAreOneWritersOrFollowItsOwn) {
    const HolderCase& c = GetParam();
    const auto signature = [](std::uint64_t taking, std::uint32_t writer) {
        return taking == 0 ? 0 : HolderSignature(taking, writer);
    };
    EXPECT_EQ(HolderMet(2, signature(c.takingBefore, c.writerBefore),
                        signature(c.takingAfter, c.writerAfter)),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedTryHolder,
    testing::Values(HolderCase{"one_taking_around_the_try", 7, 5, 7, 5, 5},
                    HolderCase{"the_same_writer_twice_in_a_row", 7, 5, 8, 5, 5},
                    HolderCase{"handed_on_between_two_others", 7, 5, 8, 3, 0},
                    HolderCase{"the_same_writer_with_another_between", 7, 5, 9, 5, 0},
                    // Its own holding had ended: the try met the next one.
                    HolderCase{"the_taking_after_its_own", 7, 2, 8, 4, 4},
                    HolderCase{"two_takings_after_its_own", 7, 2, 9, 4, 0},
                    HolderCase{"its_own_still_the_last_signed", 7, 2, 7, 2, 0},
                    HolderCase{"itself_again_after_its_own", 7, 2, 8, 2, 0},
                    HolderCase{"the_very_first_taking", 0, 0, 1, 6, 6},
                    HolderCase{"nobody_signed_yet", 0, 0, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

struct WayCase {
    Guard way;
    bool locked;           // nothing may be lost
    bool canFailAttempts;  // a try or an exchange can be refused
};

void PrintTo(const WayCase& c, std::ostream* os) {
    *os << GuardName(c.way);
}

class Ways : public testing::TestWithParam<WayCase> {};

// A way that guards the number loses nothing: the shared counter has every pass and the
// number is the exact sum of the changes. A way that cannot be refused counts no failed
// attempt.
TEST_P(Ways, LoseAndFailOnlyWhereTheyCan) {
    const WayCase& c = GetParam();
    const WayOutcome outcome = RunWay(c.way, 0.2);
    EXPECT_EQ(outcome.Way, c.way);
    EXPECT_GT(outcome.Passes(), 0u);
    if (c.locked) {
        EXPECT_EQ(outcome.LostChanges(), 0u);
        EXPECT_EQ(outcome.FinalValue, outcome.SumOfChanges());
    }
    // The lineage holds every store, places every read, and its lost changes are what
    // the final value misses, to the unit; nobody's change is lost to their own store.
    const Lineage& lineage = outcome.Changes;
    EXPECT_TRUE(lineage.Complete);
    EXPECT_EQ(lineage.Stores, outcome.Passes());
    EXPECT_EQ(lineage.Unplaced, 0u);
    EXPECT_EQ(lineage.FinalValue, outcome.FinalValue);
    EXPECT_EQ(static_cast<double>(lineage.SumOfChanges), outcome.SumOfChanges());
    EXPECT_EQ(static_cast<double>(lineage.LostSum), outcome.SumOfChanges() - outcome.FinalValue);
    std::uint64_t overwritten = 0;
    for (std::size_t w = 0; w < WriterCount; ++w) {
        EXPECT_EQ(lineage.OverwrittenBy[w][w], 0u) << "writer " << w + 1;
        overwritten += std::accumulate(lineage.OverwrittenBy[w].begin(),
                                       lineage.OverwrittenBy[w].end(), std::uint64_t{0});
    }
    EXPECT_EQ(overwritten, lineage.Lost);
    EXPECT_EQ(lineage.Examples.size(), std::min<std::uint64_t>(lineage.Lost, 10));
    for (const LineageExample& example : lineage.Examples) {
        EXPECT_NE(example.Lost.Writer, example.Overwrite.Writer);
        // The overwriting writer read before the lost change was stored, and stored
        // after it; the steps are told in time.
        EXPECT_LE(example.Lost.AtNs, example.Overwrite.AtNs);
        EXPECT_LE(example.Overwrite.ReadAtNs, example.Lost.AtNs);
        for (std::size_t i = 1; i < example.Steps.size(); ++i) {
            EXPECT_LE(example.Steps[i - 1].AtNs, example.Steps[i].AtNs);
        }
    }
    std::uint64_t failed = 0;
    for (const WriterOutcome& writer : outcome.Writers) {
        failed += writer.FailedAttempts;
        // Its slices hold every change it made.
        EXPECT_EQ(std::accumulate(writer.Columns.begin(), writer.Columns.end(), std::uint64_t{0}),
                  writer.Changes);
        EXPECT_GT(writer.LongestGapSeconds, 0);
        EXPECT_LE(writer.LongestGapStart + writer.LongestGapSeconds, outcome.Seconds + 1e-9);
    }
    if (!c.canFailAttempts) {
        EXPECT_EQ(failed, 0u);
    }
    // Every taking after the first went to another writer or to the same again; every
    // failed try met a holder or none known.
    const Holding& lock = outcome.Lock;
    if (outcome.TakesLock()) {
        EXPECT_EQ(lock.Handoffs + lock.Reacquired, outcome.Passes() - 1);
        std::uint64_t met = lock.FailedHolderUnknown;
        for (std::size_t w = 0; w < WriterCount; ++w) {
            EXPECT_EQ(lock.FailedWhileHeldBy[w][w], 0u) << "writer " << w + 1;
            met += std::accumulate(lock.FailedWhileHeldBy[w].begin(),
                                   lock.FailedWhileHeldBy[w].end(), std::uint64_t{0});
        }
        EXPECT_EQ(met, failed);
    } else {
        EXPECT_EQ(lock.Handoffs + lock.Reacquired, 0u);
    }
    EXPECT_GE(outcome.Seconds, 0.2 - 1e-3);  // the clocks of the wait and of the count may differ
    EXPECT_GE(outcome.CpuSeconds, 0);
}

INSTANTIATE_TEST_SUITE_P(Guards, Ways,
                         testing::Values(WayCase{Guard::TryEnter, true, true},
                                         WayCase{Guard::Enter, true, false},
                                         WayCase{Guard::None, false, false},
                                         WayCase{Guard::Atomic, true, true}),
                         [](const auto& info) { return std::string(GuardName(info.param.way)); });

// Without a lock, six writers on more than one processor lose changes: a store made
// between another writer's load and its store is overwritten.
TEST(NoLock, LosesChangesOnMoreThanOneProcessor) {
    if (std::thread::hardware_concurrency() < 2) {
        GTEST_SKIP() << "one processor";
    }
    const WayOutcome outcome = RunWay(Guard::None, 0.3);
    // Crowded onto one processor by other work, they would only rarely overlap.
    if (outcome.CpuSeconds < 1.2 * outcome.Seconds) {
        GTEST_SKIP() << "the writers had " << outcome.CpuSeconds << " s of processor time in "
                     << outcome.Seconds << " s: not two processors";
    }
    EXPECT_GT(outcome.LostChanges(), 0u);
    EXPECT_NE(outcome.FinalValue, outcome.SumOfChanges());
}

}  // namespace
