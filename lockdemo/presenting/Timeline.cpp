/*
 * Draws a recording as one SVG text: the axis with its grid first, then the writers' strips, the
 * readers' rows, the end line and the legend. SVG paints later elements over earlier ones, so this
 * order keeps the grid behind the bars. Scale turns seconds into x, and the rows take their y from
 * TimelineTop and RowHeight. The writers' slices are all gathered into columns before the first
 * strip is drawn, because each shade depends on the busiest column of all six.
 */
#include "lockdemo/presenting/Timeline.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "pictures/Svg.h"

namespace {

// Sizes in the picture's own units. The two margins leave 1000 − 120 − 150 = 730 across for the
// time.
constexpr int TimelineWidth = 1000;
constexpr int TimelineLeft = 120;   // the rows' labels
constexpr int TimelineRight = 150;  // the writers' totals, the readers' values
constexpr int TimelineTop = 58;
constexpr int RowHeight = 26;
constexpr int BarHeight = 18;
constexpr int TimelineShades = 8;

// A value as the readers print it: whole numbers, up to six significant digits.
std::string Printed(double value) {
    // Six significant digits take at most 13 characters, as in -1.23457e+308, so the buffer has
    // room and the error code is not looked at. to_chars writes no closing zero; written.ptr marks
    // the end.
    std::array<char, 64> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 6);
    return std::string(text.data(), written.ptr);
}

struct Scale {
    double seconds;  // the whole time across
    double X(double at) const {
        const double plot = TimelineWidth - TimelineLeft - TimelineRight;
        // Times outside the run are held to the edges of the plot. With 0.2 s across, 0.05 s gives
        // 120 + 730 · 0.25 = 302.5. The division needs seconds above zero, which LockTimelineSvg
        // sees to.
        return TimelineLeft + plot * std::clamp(at / seconds, 0.0, 1.0);
    }
};

// A writer's strip: its slices gathered into columns of the picture, each shaded by its
// passes against the busiest column of all writers.
struct Column {
    std::uint64_t Passes = 0;
    std::uint64_t FailedAttempts = 0;
};

std::vector<Column> Columns(const std::vector<WriterSlice>& slices, const Scale& scale, int count) {
    std::vector<Column> columns(static_cast<std::size_t>(count));
    for (std::size_t s = 0; s < slices.size(); ++s) {
        // The middle of a slice decides its column, so a slice that reaches over two columns is
        // counted whole in one of them and the totals stay exact.
        const double at = (static_cast<double>(s) + 0.5) * SliceSeconds;
        // A slice at or past the end lies on the right edge, which works out as column count, one
        // too many; min puts it into the last one. With 365 columns the middle of the run is at x
        // = 485, and (485 − 120) / 730 · 365 = 182.5 gives column 182.
        const int column = std::min(
            count - 1, static_cast<int>((scale.X(at) - TimelineLeft) /
                                        (TimelineWidth - TimelineLeft - TimelineRight) * count));
        columns[static_cast<std::size_t>(column)].Passes += slices[s].Passes;
        columns[static_cast<std::size_t>(column)].FailedAttempts += slices[s].FailedAttempts;
    }
    return columns;
}

// The time axis under the rows, with its grid, and the columns' headings.
std::string TimeAxis(const Scale& scale, double axis) {
    std::string svg;
    const double milliseconds = scale.seconds * 1000;
    const double step = TickStep(milliseconds, 10);
    // Adding the step again and again gathers rounding error; the small allowance keeps a last
    // tick that falls on the very end. Steps under one millisecond get a decimal, or neighbouring
    // labels could read the same.
    for (double tick = 0; tick <= milliseconds + 1e-9; tick += step) {
        const double x = scale.X(tick / 1000);
        svg += "<line x1=\"" + SvgNumber(x) + "\" y1=\"" + SvgNumber(TimelineTop - 4) + "\" x2=\"" +
               SvgNumber(x) + "\" y2=\"" + SvgNumber(axis) + "\" stroke=\"#ddd\"/>\n";
        svg += SvgText(x, axis + 14, SvgNumber(tick, step < 1 ? 1 : 0), " text-anchor=\"middle\"");
    }
    svg += SvgText(TimelineWidth - TimelineRight + 8, axis + 14, "ms od startu wątków",
                   " fill=\"#444\"");
    svg += SvgText(TimelineWidth - TimelineRight + 62, TimelineTop - 8, "zmiany",
                   " text-anchor=\"end\" font-size=\"11\"");
    svg += SvgText(TimelineWidth - 8, TimelineTop - 8, "nieudane",
                   " text-anchor=\"end\" font-size=\"11\" fill=\"#d62728\"");
    return svg;
}

// One writer's strip: runs of columns of one shade drawn as one, failed attempts marked
// above, the totals at the right.
std::string WriterStrip(std::size_t w, const std::vector<Column>& columns, std::uint64_t busiest) {
    const int columnCount = static_cast<int>(columns.size());
    const double columnWidth =
        static_cast<double>(TimelineWidth - TimelineLeft - TimelineRight) / columnCount;
    const double y = TimelineTop + static_cast<double>(w) * RowHeight;
    std::uint64_t passes = 0;
    std::uint64_t failed = 0;
    std::string svg = "<g class=\"writer\" data-writer=\"" + std::to_string(w + 1) + "\">\n";
    svg += SvgText(8, y + BarHeight - 4, "pisarz " + std::to_string(w + 1));
    svg += SvgRect(TimelineLeft, y, TimelineWidth - TimelineLeft - TimelineRight, BarHeight,
                   "#f4f4f4");
    for (int c = 0; c < columnCount;) {
        const int level =
            ShadeLevel(static_cast<double>(columns[static_cast<std::size_t>(c)].Passes),
                       static_cast<double>(busiest), TimelineShades);
        // Neighbours of one level share a rectangle: levels 3, 3, 5 give one two columns wide,
        // then another for the 5. The run is at least one column long, so c moves on each time and
        // the loop ends.
        int end = c + 1;
        while (end < columnCount &&
               ShadeLevel(static_cast<double>(columns[static_cast<std::size_t>(end)].Passes),
                          static_cast<double>(busiest), TimelineShades) == level) {
            ++end;
        }
        // A level below zero draws nothing, and the grey ground shows through.
        if (level >= 0) {
            svg += SvgRect(TimelineLeft + c * columnWidth, y, (end - c) * columnWidth, BarHeight,
                           BlueShade(level));
        }
        c = end;
    }
    // The totals are summed from the columns, so they count what the recording holds; after a cut
    // the counters can have more.
    for (int c = 0; c < columnCount; ++c) {
        const Column& column = columns[static_cast<std::size_t>(c)];
        passes += column.Passes;
        failed += column.FailedAttempts;
        if (column.FailedAttempts > 0) {
            svg += SvgRect(TimelineLeft + c * columnWidth, y - 2, std::max(columnWidth, 1.5), 5,
                           "#d62728", " class=\"failed\"");
        }
    }
    svg += SvgText(TimelineWidth - TimelineRight + 62, y + BarHeight - 4, std::to_string(passes),
                   " text-anchor=\"end\" font-size=\"11\" class=\"passes\"");
    svg += SvgText(TimelineWidth - 8, y + BarHeight - 4, std::to_string(failed),
                   " text-anchor=\"end\" font-size=\"11\" fill=\"#d62728\" class=\"failed-total\"");
    return svg + "</g>\n";
}

// One reader's row: its wait, its hold and the value it printed.
std::string ReaderRow(std::size_t r, const ReaderRecord& reader, const Scale& scale) {
    // The six writers' rows come first, so the first reader's row starts at 58 + 6 · 26 = 214.
    const double y = TimelineTop + static_cast<double>(6 + r) * RowHeight;
    std::string svg =
        "<g class=\"reader\" data-reader=\"" + std::to_string(reader.Number) + "\">\n";
    svg += SvgText(8, y + BarHeight - 4, "czytelnik " + std::to_string(reader.Number));
    // The wait ends at Got, where the hold begins, so the two bars touch.
    svg += SvgRect(scale.X(reader.WaitBegan), y, scale.X(reader.Got) - scale.X(reader.WaitBegan),
                   BarHeight, "#fdd9a8",
                   " class=\"wait\" data-start=\"" + SvgNumber(reader.WaitBegan * 1000, 3) +
                       "\" data-end=\"" + SvgNumber(reader.Got * 1000, 3) + "\"");
    svg += SvgRect(
        scale.X(reader.Got), y, scale.X(reader.Left) - scale.X(reader.Got), BarHeight, "#e6550d",
        " class=\"hold\" data-start=\"" + SvgNumber(reader.Got * 1000, 3) + "\" data-end=\"" +
            SvgNumber(reader.Left * 1000, 3) + "\" data-value=\"" + Printed(reader.Value) + "\"");
    svg += SvgText(scale.X(reader.Left) + 4, y + BarHeight - 4, Printed(reader.Value),
                   " font-size=\"11\"");
    return svg + "</g>\n";
}

std::string Legend(double legend, bool truncated) {
    std::string svg;
    svg += SvgRect(TimelineLeft, legend - 10, 14, 12, BlueShade(TimelineShades - 1));
    svg += SvgText(TimelineLeft + 20, legend, "zmiany pod ValueLock (ciemniej: więcej)");
    svg += SvgRect(TimelineLeft + 280, legend - 8, 10, 5, "#d62728");
    svg += SvgText(TimelineLeft + 296, legend, "nieudana próba wejścia");
    svg += SvgRect(TimelineLeft + 460, legend - 10, 14, 12, "#fdd9a8");
    svg += SvgText(TimelineLeft + 480, legend, "czeka na PrintLock");
    svg += SvgRect(TimelineLeft + 620, legend - 10, 14, 12, "#e6550d");
    svg += SvgText(TimelineLeft + 640, legend, "trzyma PrintLock; obok wartość");
    // This line stands 20 below the rest of the legend, at 432; the height of 460 set in
    // LockTimelineSvg leaves room for it.
    if (truncated) {
        svg += SvgText(TimelineLeft, legend + 20,
                       "zapis pisarzy urwany po " + SvgNumber(RecordingReach, 2) +
                           " s: późniejszych zmian pasek nie pokazuje (--stats je liczy)",
                       " fill=\"#d62728\"");
    }
    return svg;
}

}  // namespace

std::string LockTimelineSvg(const LockRecording& recording) {
    // A recording that ended at 0 would make Scale divide by zero, so the span is at least a
    // millisecond.
    const double ended = std::max(recording.Ended(), 1e-3);
    const Scale scale{ended};
    const int rows = 12;
    const int height = TimelineTop + rows * RowHeight + 90;
    const int columnCount =
        (TimelineWidth - TimelineLeft - TimelineRight) / 2;  // two pixels a column
    const double axis = TimelineTop + rows * RowHeight + 6;

    std::string svg = SvgOpening(TimelineWidth, height, "DejaVu Sans, Verdana, sans-serif", 12);
    svg += SvgText(TimelineLeft, 22, "lockdemo: kto miał zamki i kiedy",
                   " font-size=\"15\" font-weight=\"bold\"");
    svg +=
        SvgText(TimelineLeft, 40,
                "pisarze próbują ValueLock bez czekania; czytelnicy po kolei czekają na PrintLock",
                " fill=\"#444\"");
    svg += TimeAxis(scale, axis);

    // The writers' strips, shaded against the busiest column of all.
    std::array<std::vector<Column>, 6> columns;
    // Starts at 1, not 0, so that ShadeLevel is given a maximum above zero even when no writer
    // made a change.
    std::uint64_t busiest = 1;
    for (std::size_t w = 0; w < 6; ++w) {
        columns[w] = Columns(recording.Writers[w].Slices(), scale, columnCount);
        for (const Column& column : columns[w]) {
            busiest = std::max(busiest, column.Passes);
        }
    }
    for (std::size_t w = 0; w < 6; ++w) {
        svg += WriterStrip(w, columns[w], busiest);
    }
    for (std::size_t r = 0; r < 6; ++r) {
        svg += ReaderRow(r, recording.Readers[r], scale);
    }

    // The end: the last reader has printed.
    const double endX = scale.X(ended);
    // The scale spans exactly this time, so the line stands on the right edge of the plot, at 120
    // + 730 = 850; its label ends there and reaches to the left.
    svg += "<line class=\"end\" x1=\"" + SvgNumber(endX) + "\" y1=\"" + SvgNumber(TimelineTop - 8) +
           "\" x2=\"" + SvgNumber(endX) + "\" y2=\"" + SvgNumber(axis) +
           "\" stroke=\"black\" stroke-dasharray=\"4 3\"/>\n";
    svg += SvgText(endX, TimelineTop - 10, "koniec " + SvgNumber(ended * 1000, 1) + " ms",
                   " text-anchor=\"end\" font-size=\"11\"");
    svg += Legend(axis + 36, recording.Truncated());
    svg += "</svg>\n";
    return svg;
}
