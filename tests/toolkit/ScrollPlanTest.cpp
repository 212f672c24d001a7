#include <gtest/gtest.h>

#include <vector>

#include "toolkit/ScrollPlan.h"

namespace {

// A layout like the windows': a wide label at the top, a box below it, a button far
// down; 20-pixel bars.
const std::vector<PlanRect> Layout{{10, 20, 700, 25}, {10, 50, 125, 30}, {100, 480, 500, 40}};
constexpr PlanSize Bars{20, 20};

struct PlanCase {
    const char* name;
    PlanSize area;
    PlanPoint offset;
    bool horizontal, vertical;
    PlanSize visible;
    PlanPoint maximum, clamped;
};

void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class Plan : public testing::TestWithParam<PlanCase> {};

TEST_P(Plan, ShowsTheBarsTheExtentNeedsAndKeepsTheOffsetInReach) {
    const PlanCase& c = GetParam();
    const ScrollPlan plan = PlanScrolling(Layout, c.area, Bars, c.offset);
    EXPECT_EQ(plan.Extent, (PlanSize{710, 520}));
    EXPECT_EQ(plan.Horizontal, c.horizontal);
    EXPECT_EQ(plan.Vertical, c.vertical);
    EXPECT_EQ(plan.Visible, c.visible);
    EXPECT_EQ(plan.Maximum, c.maximum);
    EXPECT_EQ(plan.Offset, c.clamped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Plan,
    testing::Values(
        PlanCase{"everything_fits", {710, 520}, {5, 5}, false, false, {710, 520}, {0, 0}, {0, 0}},
        // The label alone is wider than the area: its end must stay reachable.
        PlanCase{"wide_label", {600, 600}, {0, 0}, true, false, {600, 580}, {110, 0}, {0, 0}},
        // The horizontal bar takes the height the content just had.
        PlanCase{"one_bar_brings_the_other",
                 {700, 530},
                 {0, 0},
                 true,
                 true,
                 {680, 510},
                 {30, 10},
                 {0, 0}},
        PlanCase{"narrowed", {300, 250}, {999, -4}, true, true, {280, 230}, {430, 290}, {430, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(Plan, WithNoControlsShowsNoBar) {
    const ScrollPlan plan = PlanScrolling({}, {100, 100}, Bars, {10, 10});
    EXPECT_FALSE(plan.Horizontal || plan.Vertical);
    EXPECT_EQ(plan.Offset, (PlanPoint{0, 0}));
}

struct IntoViewCase {
    const char* name;
    PlanPoint offset;
    PlanRect control;
    PlanPoint moved;
};

void PrintTo(const IntoViewCase& c, std::ostream* os) {
    *os << c.name;
}

class IntoView : public testing::TestWithParam<IntoViewCase> {};

TEST_P(IntoView, MovesAsLittleAsItMayWithinReach) {
    ScrollPlan plan = PlanScrolling(Layout, {300, 250}, Bars, GetParam().offset);
    EXPECT_EQ(ScrollIntoView(plan, GetParam().control), GetParam().moved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntoView,
    testing::Values(IntoViewCase{"already_in_view", {0, 0}, {10, 50, 125, 30}, {0, 0}},
                    IntoViewCase{"below", {0, 0}, {100, 480, 150, 40}, {0, 290}},
                    IntoViewCase{"above", {0, 290}, {10, 50, 125, 30}, {0, 50}},
                    IntoViewCase{"left_of_view", {300, 0}, {10, 50, 125, 30}, {10, 0}},
                    // Wider than the view: its start shows.
                    IntoViewCase{"wider_than_the_view", {0, 0}, {100, 480, 500, 40}, {100, 290}}),
    [](const auto& info) { return info.param.name; });

TEST(ScrollLineStep, IsSixteenPixelsAtNinetySixAndScalesWithTheResolution) {
    EXPECT_EQ(ScrollLineStep(96), 16);
    EXPECT_EQ(ScrollLineStep(120), 20);
    EXPECT_EQ(ScrollLineStep(144), 24);
    EXPECT_EQ(ScrollLineStep(1), 1);
}

// A fine wheel or touchpad reports parts of a notch; they add up to whole lines.
TEST(TurnWheel, KeepsThePartOfATurnNotYetWorthALine) {
    int keptBack = 0;
    int lines = 0;
    for (int report = 0; report < 12; ++report) {
        const WheelTurn turn = TurnWheel(keptBack, 10, 3);
        keptBack = turn.Remainder;
        lines += turn.Lines;
    }
    EXPECT_EQ(lines, 3);  // twelve reports of 10 are one notch
    EXPECT_EQ(keptBack, 0);

    EXPECT_EQ(TurnWheel(0, 120, 3).Lines, 3);
    EXPECT_EQ(TurnWheel(0, -240, 3).Lines, -6);
    EXPECT_EQ(TurnWheel(0, 39, 3).Lines, 0);
    EXPECT_EQ(TurnWheel(0, 39, 3).Remainder, 39);
    EXPECT_EQ(TurnWheel(30, -50, 3).Remainder, -20);
    EXPECT_EQ(TurnWheel(0, 120, 0).Lines, 0);  // the user turned wheel scrolling off
}

}  // namespace
