/*
 * Works out scrolling as plain arithmetic with no state kept: PlanScrolling makes the plan from
 * control rectangles, ScrollIntoView derives a new offset from that plan, and the last two
 * functions size a line and turn wheel reports into lines.
 */
#include "toolkit/ScrollPlan.h"

#include <algorithm>
#include <cmath>

ScrollPlan PlanScrolling(std::span<const PlanRect> controls, PlanSize area, PlanSize bars,
                         PlanPoint offset) {
    ScrollPlan plan;
    for (const PlanRect& control : controls) {
        plan.Extent.Width = std::max(plan.Extent.Width, control.Right());
        plan.Extent.Height = std::max(plan.Extent.Height, control.Bottom());
    }
    // Twice: a bar that the first pass adds can make the other one necessary.
    for (int pass = 0; pass < 2; ++pass) {
        // With bars 10 thick, an extent of 120 by 95 in an area of 100 by 100 first needs only the
        // horizontal bar; the 90 left in height then calls for the vertical one.
        plan.Vertical = plan.Extent.Height > area.Height - (plan.Horizontal ? bars.Height : 0);
        plan.Horizontal = plan.Extent.Width > area.Width - (plan.Vertical ? bars.Width : 0);
    }
    plan.Visible = {std::max(0, area.Width - (plan.Vertical ? bars.Width : 0)),
                    std::max(0, area.Height - (plan.Horizontal ? bars.Height : 0))};
    plan.Maximum = {std::max(0, plan.Extent.Width - plan.Visible.Width),
                    std::max(0, plan.Extent.Height - plan.Visible.Height)};
    plan.Offset = {std::clamp(offset.X, 0, plan.Maximum.X),
                   std::clamp(offset.Y, 0, plan.Maximum.Y)};
    return plan;
}

namespace {

// The offset along one direction that brings [start, end) into [offset, offset + visible).
int IntoView(int offset, int start, int end, int visible) {
    if (end - offset > visible) {
        // For a control from 50 to 250 with 100 visible, the end alone would give 150 and hide the
        // start; the minimum gives 50.
        offset = std::min(end - visible, start);
    } else if (start < offset) {
        offset = start;
    }
    return offset;
}

}  // namespace

PlanPoint ScrollIntoView(const ScrollPlan& plan, const PlanRect& control) {
    const int x = IntoView(plan.Offset.X, control.X, control.Right(), plan.Visible.Width);
    const int y = IntoView(plan.Offset.Y, control.Y, control.Bottom(), plan.Visible.Height);
    return {std::clamp(x, 0, plan.Maximum.X), std::clamp(y, 0, plan.Maximum.Y)};
}

int ScrollLineStep(int pixelsPerInch) {
    return std::max(1, static_cast<int>(std::lround(16 * pixelsPerInch / 96.0)));
}

WheelTurn TurnWheel(int keptBack, int delta, int linesPerNotch) {
    constexpr int Notch = 120;
    if (linesPerNotch <= 0) {
        return {};
    }
    // In units of a line: a notch is linesPerNotch lines.
    const long long turned = static_cast<long long>(keptBack) + delta;
    // Division truncates towards zero, so the remainder keeps the turn's sign: at 3 lines per
    // notch, 50 gives 1 line, uses 40 and keeps 10; -50 gives -1 and keeps -10.
    const long long lines = turned * linesPerNotch / Notch;
    const long long used = lines * Notch / linesPerNotch;
    return {static_cast<int>(lines), static_cast<int>(turned - used)};
}
