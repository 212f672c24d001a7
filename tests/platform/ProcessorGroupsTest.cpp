// Processors numbered across Windows' processor groups, and the machine's count; the
// count the system reports matches the machine's, also under wine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/CurrentProcessor.h"
#include "platform/ProcessorCount.h"
#include "platform/ProcessorGroups.h"

namespace {

struct Layout {
    std::vector<int> groupSizes;
    int group;
    int number;
    int expected;
};

void PrintTo(const Layout& layout, std::ostream* os) {
    *os << layout.group << "/" << layout.number;
}

class MachineWideNumbering : public ::testing::TestWithParam<Layout> {};

TEST_P(MachineWideNumbering, CountsTheGroupsBeforeThenTheNumberInTheGroup) {
    const Layout& layout = GetParam();
    EXPECT_EQ(MachineWideProcessor(layout.groupSizes, layout.group, layout.number),
              layout.expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MachineWideNumbering,
                         ::testing::Values(
                             // One group, as on most machines.
                             Layout{{8}, 0, 0, 0}, Layout{{8}, 0, 7, 7},
                             // Two full groups: the second starts at 64.
                             Layout{{64, 64}, 1, 0, 64}, Layout{{64, 64}, 1, 63, 127},
                             // Groups of unequal size, as Windows makes them for unequal sockets.
                             Layout{{40, 40, 48}, 2, 5, 85}, Layout{{36, 28}, 1, 27, 63},
                             // Nothing there: no group, a number past the group's end, negatives.
                             Layout{{8}, 1, 0, -1}, Layout{{40, 40}, 0, 40, -1},
                             Layout{{8}, -1, 0, -1}, Layout{{8}, 0, -1, -1}, Layout{{}, 0, 0, -1}),
                         [](const ::testing::TestParamInfo<Layout>& layout) {
                             std::string name = "groups";
                             for (const int size : layout.param.groupSizes) {
                                 name += "_" + std::to_string(size);
                             }
                             const auto number = [](int n) {
                                 return (n < 0 ? "minus" : "") + std::to_string(std::abs(n));
                             };
                             return name + "_group_" + number(layout.param.group) + "_number_" +
                                    number(layout.param.number);
                         });

TEST(ProcessorsOfAllGroups, AddsEveryGroupAndIsNeverLessThanOne) {
    EXPECT_EQ(ProcessorsOfAllGroups(std::vector<int>{64, 64, 32}), 160);
    EXPECT_EQ(ProcessorsOfAllGroups(std::vector<int>{2}), 2);
    EXPECT_EQ(ProcessorsOfAllGroups(std::vector<int>{}), 1);
}

// WATKI_MACHINE_PROCESSORS: what the machine has, as the build read it.
TEST(LogicalProcessors, AreTheMachinesAndTheCurrentOneIsAmongThem) {
    const int count = LogicalProcessors();
    if (const char* machine = std::getenv("WATKI_MACHINE_PROCESSORS")) {
        EXPECT_EQ(count, std::atoi(machine));
    }
    const int current = CurrentProcessor();
    EXPECT_GE(current, 0);
    EXPECT_LT(current, count);
}

// A container's processor quota, as the cgroup's cpu.max holds it.
TEST(ProcessorsOfQuota, AreTheQuotaOverThePeriodRoundedUpOrNoneWithoutOne) {
    struct Case {
        const char* cpuMax;
        std::optional<int> expected;
    };
    for (const Case& c :
         {Case{"max 100000\n", std::nullopt}, Case{"150000 100000\n", 2}, Case{"50000 100000", 1},
          Case{"200000 100000\n", 2}, Case{"100000 100000", 1}, Case{"", std::nullopt},
          Case{"abc 100000", std::nullopt}, Case{"100000 0", std::nullopt}}) {
        EXPECT_EQ(ProcessorsOfQuota(c.cpuMax), c.expected) << c.cpuMax;
    }
}

TEST(ProcessorsAvailable, AreAtLeastOneAndNoMoreThanTheMachines) {
    EXPECT_GE(ProcessorsAvailable(), 1);
    EXPECT_LE(ProcessorsAvailable(), LogicalProcessors());
}

}  // namespace
