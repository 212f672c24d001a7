/*
 * Draws the experiment as one SVG string, appended from top to bottom. A first pass finds the
 * busiest slice of all ways, because every strip's shade is measured against it; after that each
 * way gets a band of fixed height with its title, its writers' strips, the end of its lineage and
 * its time axis. The helpers return fragments and take their vertical place from the caller, while
 * the horizontal one comes from the same Left and Right margins, which keeps strips, dashed line
 * and ticks on one scale. Later elements cover earlier ones, so the order of appending matters.
 */
#include "lockdemo/presenting/ExperimentSvg.h"

#include <algorithm>
#include <cmath>

#include "pictures/Svg.h"
#include "reporting/NumberText.h"

namespace {

constexpr double Width = 1000;
constexpr double Left = 110;   // the writers' labels
constexpr double Right = 150;  // the writers' changes
constexpr double Top = 56;
constexpr double WayTitle = 24;
constexpr double Strip = 13;
constexpr double StripGap = 5;
constexpr double WayGap = 16;
constexpr double WayAxis = 30;
// The vertical step from one way to the next. With six writers it is 24 + 6 * (13 + 5) + 30 + 16 =
// 178.
constexpr double WayHeight = WayTitle + WriterCount * (Strip + StripGap) + WayAxis + WayGap;
constexpr int Shades = 8;

// The shade of a slice: against the busiest slice of all ways, so that their rates
// compare.
std::string Shade(std::uint32_t changes, std::uint32_t busiest) {
    // Clamped at 0 so that BlueShade is not handed a negative level.
    return BlueShade(std::max(ShadeLevel(changes, busiest, Shades), 0));
}

// A way without changes gets words in place of the fairness figure, and Fairness() is not called
// for it.
std::string WayTitleText(const WayOutcome& way, char separator) {
    return std::string(GuardName(way.Way)) + ": " +
           Decimal(static_cast<double>(way.Passes()), 0, '.') + " zmian (" +
           Decimal(way.ChangesPerMillisecond(), 1, separator) + " na ms), " +
           (way.Passes() == 0 ? std::string("brak zmian")
                              : "sprawiedliwość " + Decimal(way.Fairness(), 3, separator)) +
           ", czas procesora " + Duration(way.CpuSeconds, separator);
}

// The two marks, each of its own colour: what was lost, and how long a writer waited.
constexpr const char* LostColour = "#d62728";
constexpr const char* GapColour = "#7b3fa0";

// One writer's strip over the time its way really ran: its changes per slice, below it
// in red the slices where changes of its were lost, and its longest gap as a violet bar
// above it.
std::string WriterStrip(const WayOutcome& way, std::size_t w, double y, std::uint32_t busiest,
                        char separator) {
    const WriterOutcome& writer = way.Writers[w];
    const double plot = Width - Left - Right;
    // At least one slice long, so a way with no running time does not divide by zero below.
    // WayAxisSvg takes the same maximum; change both together or the ticks no longer match the
    // strips.
    const double seconds = std::max(way.Seconds, way.SecondsPerSlice);
    // A slice's width in the picture. The plot is 1000 - 110 - 150 = 740 wide, so slices of 0.01 s
    // in a way of 2 s are 740 * 0.01 / 2 = 3.7 wide.
    const double column = plot * way.SecondsPerSlice / seconds;
    std::string svg = "<g class=\"writer\" data-writer=\"" + std::to_string(w + 1) +
                      "\" data-changes=\"" + std::to_string(writer.Changes) + "\">\n";
    svg += SvgText(16, y + Strip - 2, "pisarz " + std::to_string(w + 1), " font-size=\"11\"");
    // The grey ground goes first: slices without changes draw nothing and let it show through.
    svg += SvgRect(Left, y, plot, Strip, "#f2f2f2");
    for (std::size_t c = 0; c < ExperimentSlices; ++c) {
        const double x = Left + static_cast<double>(c) * column;
        // The number of slices is fixed, whatever the way's length, so the later ones can start
        // beyond the plot. Each x is further right than the last, so the loop can stop here.
        if (x >= Left + plot) {
            break;
        }
        // Cuts the last slice at the plot's edge. With columns of 300, the third starts 600 into
        // the plot and keeps only 140.
        const double width = std::min(column, Left + plot - x);
        if (writer.Columns[c] > 0) {
            svg += SvgRect(x, y, width, Strip, Shade(writer.Columns[c], busiest));
        }
        if (writer.LostColumns[c] > 0) {
            // The part of the slice's changes that were lost sets the opacity: 3 lost of 12 is a
            // share of 0.25, drawn at 0.25 + 0.75 * 0.25 = 0.4375. The floor of 0.25 keeps a
            // single loss visible, the 1u avoids dividing by zero where the slice counts no
            // changes, and the cap holds the opacity at 1.
            const double share = std::min(
                1.0, static_cast<double>(writer.LostColumns[c]) / std::max(writer.Columns[c], 1u));
            // Two pixels, clear of the next strip's gap bar three above it.
            svg += SvgRect(x, y + Strip, width, 2, LostColour,
                           " class=\"lost\" data-lost=\"" + std::to_string(writer.LostColumns[c]) +
                               "\" fill-opacity=\"" + SvgNumber(0.25 + 0.75 * share, 3) + "\"");
        }
    }
    // Maps a time in seconds to a place in the plot; times outside the way land on its edges.
    const auto x = [&](double at) { return Left + plot * std::clamp(at / seconds, 0.0, 1.0); };
    const double gapX = x(writer.LongestGapStart);
    const double gapEnd = x(writer.LongestGapStart + writer.LongestGapSeconds);
    // At least 1.5 wide, so that a very short gap can still be seen. The exact length is in
    // data-seconds.
    svg +=
        SvgRect(gapX, y - 3, std::max(gapEnd - gapX, 1.5), 3, GapColour,
                " class=\"gap\" data-seconds=\"" + SvgNumber(writer.LongestGapSeconds, 6) + "\"");
    svg += SvgText(Width - Right + 8, y + Strip - 2,
                   Decimal(static_cast<double>(writer.Changes), 0, '.') + "  (" +
                       Duration(writer.LongestGapSeconds, separator) + ")",
                   " font-size=\"11\"");
    return svg + "</g>\n";
}

// A way's own time axis, in milliseconds from its start to its last change.
std::string WayAxisSvg(const WayOutcome& way, double y, char separator) {
    const double plot = Width - Left - Right;
    const double milliseconds = std::max(way.Seconds, way.SecondsPerSlice) * 1000;
    // The line spans the whole plot, but data-seconds carries the way's own time, without the
    // minimum of one slice.
    std::string svg = "<line x1=\"" + SvgNumber(Left) + "\" y1=\"" + SvgNumber(y) + "\" x2=\"" +
                      SvgNumber(Left + plot) + "\" y2=\"" + SvgNumber(y) +
                      "\" stroke=\"#000000\" class=\"axis\" data-seconds=\"" +
                      SvgNumber(way.Seconds, 6) + "\"/>\n";
    // Must be above zero, or the loop below would not end.
    const double step = TickStep(milliseconds, 10);
    // The small tolerance keeps a tick that belongs exactly at the end, where adding the step
    // repeatedly can overshoot by a rounding error.
    for (double tick = 0; tick <= milliseconds + 1e-9; tick += step) {
        const double x = Left + plot * tick / milliseconds;
        svg += "<line x1=\"" + SvgNumber(x) + "\" y1=\"" + SvgNumber(y) + "\" x2=\"" +
               SvgNumber(x) + "\" y2=\"" + SvgNumber(y + 4) + "\" stroke=\"#000000\"/>\n";
        // One decimal only for steps below a millisecond: a step of 0.5 is labelled 0.0, 0.5, 1.0,
        // a step of 20 is labelled 0, 20, 40.
        svg += SvgText(x, y + 15, Decimal(tick, step < 1 ? 1 : 0, separator),
                       " text-anchor=\"middle\" font-size=\"10\"");
    }
    // The unit left of the axis, where no tick's number can run into it.
    svg += SvgText(Left - 8, y + 15, "ms", " text-anchor=\"end\" font-size=\"10\" fill=\"#444\"");
    return svg;
}

// Where a way's lineage ends before the way does: a dashed line over its strips, and what
// lies beyond it was not traced.
std::string CoverageSvg(const WayOutcome& way, double top, double bottom) {
    const Lineage& lineage = way.Changes;
    // The test of the seconds also protects the division below.
    if (lineage.Complete || way.Seconds <= 0) {
        return {};
    }
    const double plot = Width - Left - Right;
    // A lineage covering 0.5 s of a 2 s way puts the line at 110 + 740 * 0.25 = 295.
    const double x = Left + plot * std::clamp(lineage.CoveredSeconds / way.Seconds, 0.0, 1.0);
    return "<line x1=\"" + SvgNumber(x) + "\" y1=\"" + SvgNumber(top) + "\" x2=\"" + SvgNumber(x) +
           "\" y2=\"" + SvgNumber(bottom) +
           "\" stroke=\"#555555\" stroke-dasharray=\"4 3\" class=\"covered\" data-seconds=\"" +
           SvgNumber(lineage.CoveredSeconds, 6) + "\"/>\n";
}

}  // namespace

std::string ExperimentSvg(const ExperimentOutcome& experiment, char separator) {
    // Starts at 1, so the scale has a positive top even if nobody changed anything.
    std::uint32_t busiest = 1;
    for (const WayOutcome& way : experiment.Ways) {
        for (const WriterOutcome& writer : way.Writers) {
            // Dereferencing the result requires Columns not to be empty.
            busiest =
                std::max(busiest, *std::max_element(writer.Columns.begin(), writer.Columns.end()));
        }
    }
    // The legend goes under four bands: with 178 a band it starts at 56 + 4 * 178 = 768. The 4 is
    // written out, so it has to follow the number of ways, or the legend and the last band
    // collide.
    const double legend = Top + 4 * WayHeight;
    const double height = legend + 30;
    std::string svg = SvgOpening(Width, height, "DejaVu Sans, Verdana, sans-serif", 12);
    svg += SvgText(Left, 22,
                   "Cztery sposoby pilnowania wspólnej liczby: sześciu pisarzy, każdy "
                   "sposób przez " +
                       Duration(experiment.SecondsPerWay, separator),
                   " font-size=\"15\" font-weight=\"bold\"");
    svg += SvgText(Left, 40,
                   "pasek: zmiany pisarza w czasie (ciemniej: więcej), oś każdego sposobu: "
                   "cały czas, w którym działał",
                   " fill=\"#444\"");
    svg += SvgText(Width - Right + 8, Top - 6, "zmiany (przerwa)", " font-size=\"11\"");
    for (std::size_t i = 0; i < experiment.Ways.size(); ++i) {
        const WayOutcome& way = experiment.Ways[i];
        const double y0 = Top + static_cast<double>(i) * WayHeight;
        svg += "<g class=\"way\" data-lock=\"" + std::string(GuardName(way.Way)) +
               "\" data-lost=\"" + std::to_string(way.LostChanges()) + "\">\n";
        svg += SvgText(16, y0 + 14, WayTitleText(way, separator), " font-weight=\"bold\"");
        // The loss is shown in red, with the time covered if the lineage is partial. A way without
        // any change gets neither this text nor the green one, as "nothing lost" would say nothing
        // there.
        if (way.LostChanges() > 0) {
            const std::string until =
                way.Changes.Complete
                    ? std::string()
                    : " do " + Duration(way.Changes.CoveredSeconds, separator) + " (rodowód)";
            svg += SvgText(Width - 16, y0 + 14,
                           "utracone zmiany" + until + ": " +
                               Decimal(static_cast<double>(way.LostChanges()), 0, '.'),
                           " text-anchor=\"end\" font-weight=\"bold\" fill=\"" +
                               std::string(LostColour) + "\"");
        } else if (way.Passes() > 0) {
            svg += SvgText(Width - 16, y0 + 14, "nic nie utracono",
                           " text-anchor=\"end\" fill=\"#2ca02c\"");
        }
        // Indexes way.Writers up to WriterCount, so each way must have that many writers.
        for (std::size_t w = 0; w < WriterCount; ++w) {
            svg += WriterStrip(way, w, y0 + WayTitle + static_cast<double>(w) * (Strip + StripGap),
                               busiest, separator);
        }
        // Appended after the strips so that the dashed line lies on top of them. It begins 4 above
        // the first strip and ends where the last one's row does.
        svg +=
            CoverageSvg(way, y0 + WayTitle - 4, y0 + WayTitle + WriterCount * (Strip + StripGap));
        svg += WayAxisSvg(way, y0 + WayTitle + WriterCount * (Strip + StripGap) + 2, separator);
        svg += "</g>\n";
    }
    // The busiest slice against itself gives the darkest shade the strips can have.
    svg += SvgRect(Left, legend + 6, 14, 12, Shade(busiest, busiest));
    svg += SvgText(Left + 20, legend + 16, "zmiany pisarza (ciemniej: więcej)");
    svg += SvgRect(Left + 250, legend + 10, 20, 3, GapColour);
    svg += SvgText(Left + 276, legend + 16, "nad paskiem: najdłuższy czas bez zmiany");
    svg += SvgRect(Left + 560, legend + 10, 20, 3, LostColour);
    svg += SvgText(Left + 586, legend + 16, "pod paskiem: zmiany, które przepadły");
    svg += "</svg>\n";
    return svg;
}
