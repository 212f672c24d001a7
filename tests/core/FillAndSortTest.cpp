#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "core/BubbleSort.h"
#include "core/Kernels.h"

namespace {

std::int64_t At2011() {
    return 1293840000;
}  // 2011-01-01 00:00:00 UTC

// The random source is per thread: each case runs on a thread of its own so that no
// earlier case has moved the state.
template <class Work>
void OnFreshThread(Work work) {
    std::thread(work).join();
}

TEST(FillAndSort, FillsFromTheCalendarSeedAndSorts) {
    OnFreshThread([] {
        std::vector<std::int32_t> values(5, -1);
        FillAndSort(values.data(), 5, At2011);
        EXPECT_EQ(values, (std::vector<std::int32_t>{7, 49, 128, 320, 447}));
    });
}

TEST(FillAndSort, ZeroOrNegativeCountTouchesNothingButStillSeeds) {
    for (const std::int32_t count : {0, -3}) {
        OnFreshThread([count] {
            std::int32_t untouched = -1;
            FillAndSort(&untouched, count, At2011);
            EXPECT_EQ(untouched, -1);
            // Seeded: the next draw is the first of the 2011 sequence, 27128.
            EXPECT_EQ(RandomSource::Draw(), 27128);
        });
    }
}

TEST(FillAndSort, CountOneHoldsTheFirstDraw) {
    OnFreshThread([] {
        std::int32_t single = -1;
        FillAndSort(&single, 1, At2011);
        EXPECT_EQ(single, 128);
    });
}

TEST(FillAndSort, SameSecondGivesTheSameNumbersOnEveryCall) {
    OnFreshThread([] {
        std::vector<std::int32_t> first(450);
        std::vector<std::int32_t> second(450);
        std::vector<std::int32_t> shorter(50);
        FillAndSort(first.data(), 450, At2011);
        FillAndSort(second.data(), 450, At2011);
        FillAndSort(shorter.data(), 50, At2011);
        EXPECT_EQ(first, second);
        EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
        EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                                [](std::int32_t v) { return v >= 0 && v < 500; }));
        // The shorter array's draws are the first 50 of the longer one's.
        std::vector<std::int32_t> prefix;
        RandomSource::Seed(CalendarSeed(At2011()));
        for (int i = 0; i < 50; ++i) {
            prefix.push_back(RandomSource::Draw() % 500);
        }
        std::sort(prefix.begin(), prefix.end());
        EXPECT_EQ(shorter, prefix);
    });
}

struct SortCase {
    const char* name;
    std::vector<std::int32_t> input;
};

void PrintTo(const SortCase& t, std::ostream* os) {
    *os << t.name;
}

class BubbleSortCases : public testing::TestWithParam<SortCase> {};

// No early exit: every order of the data costs count*(count-1)/2 comparisons.
TEST_P(BubbleSortCases, AlwaysMakesEveryComparison) {
    std::vector<std::int32_t> values = GetParam().input;
    std::int64_t comparisons = 0;
    BubbleSort(values.data(), static_cast<std::int32_t>(values.size()),
               [&](std::int32_t a, std::int32_t b) {
                   ++comparisons;
                   return a > b;
               });
    const auto n = static_cast<std::int64_t>(values.size());
    EXPECT_EQ(comparisons, n * (n - 1) / 2);
    std::vector<std::int32_t> expected = GetParam().input;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(values, expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, BubbleSortCases,
                         testing::Values(SortCase{"empty", {}}, SortCase{"single", {5}},
                                         SortCase{"sorted", {1, 2, 3, 4, 5, 6}},
                                         SortCase{"reversed", {6, 5, 4, 3, 2, 1}},
                                         SortCase{"all_equal", {3, 3, 3, 3}},
                                         SortCase{"negatives", {0, -1, 499, -500, 7}}),
                         [](const auto& c) { return c.param.name; });

// Equal neighbours are never exchanged: values that compare equal keep their order.
TEST(BubbleSort, EqualValuesKeepTheirPlaces) {
    // Sort on the tens digit only; the units digit tells the original order.
    std::vector<std::int32_t> values{21, 10, 22, 11, 23, 12};
    BubbleSort(values.data(), 6, [](std::int32_t a, std::int32_t b) { return a / 10 > b / 10; });
    EXPECT_EQ(values, (std::vector<std::int32_t>{10, 11, 12, 21, 22, 23}));
}

TEST(SecondsNow, ReadingsNeverDecrease) {
    long double previous = SecondsNow();
    for (int i = 0; i < 10000; ++i) {
        const long double now = SecondsNow();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
