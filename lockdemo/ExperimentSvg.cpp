/*
 * Draws an experiment as one SVG picture: four blocks, one per way, each with a title and six
 * writers' strips, above a common time axis and a legend. ExperimentSvg first goes through all
 * ways for the longest time and the busiest slice, because every strip is scaled and shaded by
 * these two, and then appends the elements from top to bottom. Later elements cover earlier ones,
 * so the order of the appends matters within a strip.
 */
#include "lockdemo/ExperimentSvg.h"

#include <algorithm>
#include <cmath>

#include "pictures/Svg.h"
#include "reporting/NumberText.h"

namespace {

constexpr double Width = 1000;
constexpr double Left = 110;   // the writers' labels
constexpr double Right = 120;  // the writers' changes
constexpr double Top = 56;
constexpr double WayTitle = 24;
constexpr double Strip = 13;
constexpr double StripGap = 5;
constexpr double WayGap = 16;
// 24 + 6 * (13 + 5) + 16 = 148 units a way, so the four ways take 592 and the time axis lies at 56
// + 592 = 648.
constexpr double WayHeight = WayTitle + ExperimentWriters * (Strip + StripGap) + WayGap;
constexpr int Shades = 8;

std::string Number(double value) {
    return SvgNumber(value);
}

// The shade of a slice: against the busiest slice of all ways, so that their rates
// compare.
std::string Shade(std::uint32_t changes, std::uint32_t busiest) {
    // A level below 0 is raised to 0, so a slice with any change still gets a shade.
    return BlueShade(std::max(ShadeLevel(changes, busiest, Shades), 0));
}

std::string WayTitleText(const WayOutcome& way, char separator) {
    return std::string(GuardName(way.Way)) + ": " +
           Decimal(static_cast<double>(way.Passes()), 0, '.') + " zmian (" +
           Decimal(way.ChangesPerMillisecond(), 1, separator) + " na ms), sprawiedliwość " +
           Decimal(way.Fairness(), 3, separator) + ", czas procesora " +
           Duration(way.CpuSeconds, separator);
}

// One writer's strip: its changes per slice, its longest gap as a red bar above it.
std::string WriterStrip(const WriterOutcome& writer, std::size_t w, double y, double seconds,
                        std::uint32_t busiest, char separator) {
    const double plot = Width - Left - Right;
    // The plot is 1000 - 110 - 120 = 770 units wide, so each of the 200 slices gets 3.85. The
    // slices fill the whole plot, which matches the axis as long as each way was given the time
    // the axis shows, as RunExperiment does.
    const double column = plot / ExperimentColumns;
    std::string svg = "<g class=\"writer\" data-writer=\"" + std::to_string(w + 1) +
                      "\" data-changes=\"" + std::to_string(writer.Changes) + "\">\n";
    svg += SvgText(16, y + Strip - 2, "pisarz " + std::to_string(w + 1), " font-size=\"11\"");
    svg += SvgRect(Left, y, plot, Strip, "#f2f2f2");
    for (std::size_t c = 0; c < ExperimentColumns; ++c) {
        // Slices without a change are skipped and show the grey background drawn just before.
        if (writer.Columns[c] > 0) {
            svg += SvgRect(Left + static_cast<double>(c) * column, y, column, Strip,
                           Shade(writer.Columns[c], busiest));
        }
    }
    // Maps seconds from the way's start to a place in the plot; seconds must be above 0. A gap can
    // end after the nominal time, so places are held inside the plot: with 0.5 s on the axis, a
    // gap from 0.45 to 0.51 runs from 803 to 880.
    const auto x = [&](double at) { return Left + plot * std::clamp(at / seconds, 0.0, 1.0); };
    const double gapX = x(writer.LongestGapStart);
    const double gapEnd = x(writer.LongestGapStart + writer.LongestGapSeconds);
    // The bar takes 3 of the 5 units between strips, so it does not touch the strip above. Its
    // width is at least 1.5, or a very short gap would be invisible.
    svg +=
        SvgRect(gapX, y - 3, std::max(gapEnd - gapX, 1.5), 3, "#d62728",
                " class=\"gap\" data-seconds=\"" + SvgNumber(writer.LongestGapSeconds, 6) + "\"");
    svg += SvgText(Width - Right + 8, y + Strip - 2,
                   Decimal(static_cast<double>(writer.Changes), 0, '.') + "  (" +
                       Duration(writer.LongestGapSeconds, separator) + ")",
                   " font-size=\"11\"");
    return svg + "</g>\n";
}

}  // namespace

std::string ExperimentSvg(const ExperimentOutcome& experiment, char separator) {
    double seconds = experiment.SecondsPerWay;
    // Starts at 1 so that the shading has a scale above 0 even when no writer changed anything.
    std::uint32_t busiest = 1;
    for (const WayOutcome& way : experiment.Ways) {
        seconds = std::max(seconds, way.NominalSeconds);
        for (const WriterOutcome& writer : way.Writers) {
            busiest =
                std::max(busiest, *std::max_element(writer.Columns.begin(), writer.Columns.end()));
        }
    }
    // The 4 has to agree with the number of ways in ExperimentOutcome, or the axis would run
    // through the blocks or stand away from them.
    const double axis = Top + 4 * WayHeight;
    const double height = axis + 80;
    std::string svg = SvgOpening(Width, height, "DejaVu Sans, Verdana, sans-serif", 12);
    svg += SvgText(Left, 22,
                   "Cztery sposoby pilnowania wspólnej liczby: sześciu pisarzy, każdy "
                   "sposób przez " +
                       Duration(experiment.SecondsPerWay, separator),
                   " font-size=\"15\" font-weight=\"bold\"");
    svg += SvgText(Left, 40,
                   "pasek: zmiany pisarza w czasie (ciemniej: więcej); czerwona kreska nad nim: "
                   "najdłuższy czas bez zmiany",
                   " fill=\"#444\"");
    svg += SvgText(Width - Right + 8, Top - 6, "zmiany (przerwa)", " font-size=\"11\"");
    for (std::size_t i = 0; i < experiment.Ways.size(); ++i) {
        const WayOutcome& way = experiment.Ways[i];
        const double y0 = Top + static_cast<double>(i) * WayHeight;
        svg += "<g class=\"way\" data-lock=\"" + std::string(GuardName(way.Way)) +
               "\" data-lost=\"" + std::to_string(way.LostChanges()) + "\">\n";
        svg += SvgText(16, y0 + 14, WayTitleText(way, separator), " font-weight=\"bold\"");
        if (way.LostChanges() > 0) {
            svg += SvgText(
                Width - 16, y0 + 14,
                "utracone zmiany: " + Decimal(static_cast<double>(way.LostChanges()), 0, '.'),
                " text-anchor=\"end\" font-weight=\"bold\" fill=\"#d62728\"");
        } else {
            svg += SvgText(Width - 16, y0 + 14, "nic nie utracono",
                           " text-anchor=\"end\" fill=\"#2ca02c\"");
        }
        for (std::size_t w = 0; w < ExperimentWriters; ++w) {
            svg += WriterStrip(way.Writers[w], w,
                               y0 + WayTitle + static_cast<double>(w) * (Strip + StripGap), seconds,
                               busiest, separator);
        }
        svg += "</g>\n";
    }
    // The time axis of every way.
    const double plot = Width - Left - Right;
    svg += "<line x1=\"" + Number(Left) + "\" y1=\"" + Number(axis) + "\" x2=\"" +
           Number(Left + plot) + "\" y2=\"" + Number(axis) + "\" stroke=\"#000000\"/>\n";
    const double milliseconds = seconds * 1000;
    const double step = TickStep(milliseconds, 10);
    // The small allowance keeps the last tick when repeated adding of step lands just above the
    // end. With 500 ms and a step of 50 there are 11 ticks, and the one at 250 stands at 110 + 770
    // * 250 / 500 = 495.
    for (double tick = 0; tick <= milliseconds + 1e-9; tick += step) {
        const double x = Left + plot * tick / milliseconds;
        svg += "<line x1=\"" + Number(x) + "\" y1=\"" + Number(axis) + "\" x2=\"" + Number(x) +
               "\" y2=\"" + Number(axis + 5) + "\" stroke=\"#000000\"/>\n";
        svg += SvgText(x, axis + 18, Decimal(tick, step < 1 ? 1 : 0, separator),
                       " text-anchor=\"middle\"");
    }
    svg += SvgText(Left + plot, axis + 36, "ms od startu sposobu",
                   " text-anchor=\"end\" fill=\"#444\"");
    // The legend shows the shade of the busiest slice.
    svg += SvgRect(Left, axis + 50, 14, 12, Shade(busiest, busiest));
    svg += SvgText(Left + 20, axis + 60, "zmiany pisarza (ciemniej: więcej)");
    svg += SvgRect(Left + 260, axis + 54, 20, 3, "#d62728");
    svg += SvgText(Left + 286, axis + 60, "najdłuższy czas bez zmiany");
    svg += "</svg>\n";
    return svg;
}
