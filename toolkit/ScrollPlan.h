#pragma once

// How a form's content scrolls, worked out once for both backends: the content's
// extent, which bars show, the area left for the content, the offset kept within
// reach, and the step that brings a control into view. Every control counts, labels at
// the full width of their text, so every part of every control can be scrolled to.
// All values are pixels; places are in the content, which is the client area scrolled
// by the offset.

#include <span>

struct PlanPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const PlanPoint&) const = default;
};

struct PlanSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const PlanSize&) const = default;
};

struct PlanRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }
};

struct ScrollPlan {
    PlanSize Extent;          // from the content's origin to the furthest control edge
    bool Horizontal = false;  // whether the horizontal bar shows
    bool Vertical = false;
    PlanSize Visible;   // the client area less the bars that show
    PlanPoint Maximum;  // the furthest offset: the content's far edge at the visible edge
    PlanPoint Offset;   // the offset asked for, within 0..Maximum
};

// area: the client area with no bar shown; bars: the vertical bar's width and the
// horizontal bar's height. A bar that shows takes room from the other direction, which
// may then need its bar too.
ScrollPlan PlanScrolling(std::span<const PlanRect> controls, PlanSize area, PlanSize bars,
                         PlanPoint offset);

// The offset, within reach, that brings the control into view with the least
// movement; a control larger than the visible area shows its top left corner.
PlanPoint ScrollIntoView(const ScrollPlan& plan, const PlanRect& control);

// One line of scrolling (a bar's arrow, a line of the wheel): 16 pixels at 96 pixels
// per inch, scaled with the resolution.
int ScrollLineStep(int pixelsPerInch);

// The wheel reports its turn in units of which a notch is 120; fine wheels and
// touchpads report less at a time. The part of a turn not yet worth a whole line is
// kept for the next report.
struct WheelTurn {
    int Lines = 0;      // lines to scroll, positive towards the content's start
    int Remainder = 0;  // the turn kept back, to add to the next report
};
WheelTurn TurnWheel(int keptBack, int delta, int linesPerNotch);
