/*
 * Draws two repetitions, one sequential and one threaded, as SVG text on a common time scale.
 * TimelineSvg picks the runs and gathers the processors their tasks touched; only then can
 * LayoutOf fix the scale and the heights, since the legend grows with the number of processors.
 * The sections, the axis and the legend are then appended from top to bottom, all placed by the
 * same Layout. In SVG y grows downwards, and what is appended later is painted over what came
 * before.
 */
#include "comparebench/presenting/Timeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "comparebench/measuring/TaskNames.h"
#include "pictures/Svg.h"
#include "reporting/NumberText.h"

namespace {

// Sizes in SVG units. Time gets Width - Left - Right = 960 - 190 - 40 = 730 of them.
constexpr double Width = 960;
constexpr double Left = 190;  // room for the rows' names
constexpr double Right = 40;
constexpr double Row = 26;
constexpr double Bar = 18;
constexpr double SectionTitle = 30;
constexpr double Top = 46;
constexpr double LegendEntry = 120;

// Colours of processors 0, 1, 2 ..., sixteen told apart; a task whose processor is not
// known is grey.
constexpr std::array<const char*, 16> Palette{
    "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#17becf",
    "#bcbd22", "#393b79", "#637939", "#8c6d31", "#843c39", "#7b4173", "#3182bd", "#31a354"};

// The sign is tested before the cast, because -1 made unsigned would pick a real palette entry.
// Colours repeat from processor 16 on: 16 % 16 = 0 gives it the colour of processor 0.
const char* ColourOf(int processor) {
    return processor < 0 ? "#999999"
                         : Palette[static_cast<std::size_t>(processor) % Palette.size()];
}

std::string Rect(const std::string& attributes, double x, double y, double width, double height) {
    return "<rect " + attributes + " x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) +
           "\" width=\"" + SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\"/>\n";
}

// The blocked part of a bar: grey hatching, readable on white and in print.
const char* const HatchDefinition =
    "<defs><pattern id=\"blocked\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
    "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#ffffff\"/>"
    "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"#555555\" stroke-width=\"3\"/>"
    "</pattern></defs>\n";

struct Section {
    const char* Title;
    // Refers into the caller's MeasuredRuns, which must outlive the section.
    const Repetition& Run;
};

// Where the picture puts things: the time scale, and the height of what it holds.
struct Layout {
    double Scale = 1;  // pixels per second
    // 30 + 5 * 26 + 14 = 174; the last 14 hold the caption under the mark of the run's end.
    double SectionHeight = SectionTitle + 5 * Row + 14;
    double AxisY = Top;
    std::size_t LegendLines = 1;
    double Height = 0;

    // At 100 pixels per second, 2 s lands at 190 + 200 = 390.
    std::string X(double seconds) const { return SvgNumber(Left + seconds * Scale); }
};

// The longer run sets the scale for both, so equal lengths mean equal times. With eight processors
// the axis lies at 46 + 2 * 174 = 394, the legend takes two lines and the height is 394 + 56 + 44
// + 48 = 542.
Layout LayoutOf(const std::array<Section, 2>& sections, std::size_t processorCount) {
    // Above zero, so that the division for the scale holds even for runs of no measurable length.
    double longest = 1e-6;
    for (const Section& section : sections) {
        longest = std::max(longest, section.Run.Seconds);
        // Ends of tasks count too, so a bar that ends after the run's elapsed time still fits.
        for (const TaskSpan& task : section.Run.Tasks) {
            longest = std::max(longest, task.End);
        }
    }
    Layout layout;
    layout.Scale = (Width - Left - Right) / longest;
    layout.AxisY = Top + 2 * layout.SectionHeight;
    // 936 / 120 = 7.8, cut to 7 entries a line. Legend repeats this sum and must agree with it, or
    // its lines would not match the height reserved here.
    const auto perLine = static_cast<std::size_t>((Width - 24) / LegendEntry);
    // Rounded up: 7 processors need (7 + 6) / 7 = 1 line, 8 need 14 / 7 = 2.
    layout.LegendLines = (processorCount + perLine - 1) / perLine;
    layout.Height = layout.AxisY + 56 + static_cast<double>(layout.LegendLines) * 22 + 48;
    return layout;
}

// One task's bar from its start to its end, in the colour of the processor it started
// on: solid for the time its thread ran, light for the time it waited ready for a
// processor, hatched for the time it was blocked (how much of each, not when). Where
// the system does not tell ready from blocked, all the waiting is light.
std::string TaskBar(const TaskSpan& task, int number, const std::string& name, double rowY,
                    const Layout& layout, bool readyKnown, char separator) {
    // At 100 pixels per second, a task of 2 s with 1.5 s on a processor, 0.3 s ready and 0.2 s
    // blocked gets a bar of 200: 150 solid from the left, 20 hatched at the right end, and 30 left
    // light between them.
    const double wall = task.Wall();
    const double barWidth = std::max(wall * layout.Scale, 1.0);
    // Clamped to the bar, since processor time is counted in steps and can come out longer than
    // the wall time.
    const auto widthOf = [&](double seconds) {
        return wall > 0 ? barWidth * std::clamp(seconds / wall, 0.0, 1.0) : 0.0;
    };
    const double x0 = Left + task.Start * layout.Scale;
    // A task of no length has no shares to work out, so its one-pixel bar is solid.
    const double ran = wall > 0 ? widthOf(task.CpuSeconds) : barWidth;
    const double blocked = readyKnown ? widthOf(task.BlockedSeconds()) : 0;
    const char* colour = ColourOf(task.StartProcessor);

    std::string title = name + ": " + Duration(task.Start, separator) + " … " +
                        Duration(task.End, separator) + ", na procesorze " +
                        Duration(task.CpuSeconds, separator);
    if (readyKnown) {
        title += ", czeka na procesor " + Duration(task.ReadySeconds, separator) +
                 ", zablokowane " + Duration(task.BlockedSeconds(), separator);
    }
    title += ", procesor " + std::to_string(task.StartProcessor) +
             (task.EndProcessor != task.StartProcessor ? " → " + std::to_string(task.EndProcessor)
                                                       : std::string());
    // The light bar comes first and spans the whole wall time; the parts painted over it leave
    // visible just the waiting that has no rectangle of its own.
    std::string svg = "<rect class=\"task\" data-task=\"" + std::to_string(number) + "\" x=\"" +
                      SvgNumber(x0) + "\" y=\"" + SvgNumber(rowY) + "\" width=\"" +
                      SvgNumber(barWidth) + "\" height=\"" + SvgNumber(Bar) + "\" fill=\"" +
                      colour + "\" fill-opacity=\"0.35\"><title>" + SvgEscaped(title) +
                      "</title></rect>\n";
    svg += Rect("class=\"cpu\" fill=\"" + std::string(colour) + "\"", x0, rowY, std::max(ran, 1.0),
                Bar);
    if (blocked > 0) {
        svg += Rect("class=\"blocked\" fill=\"url(#blocked)\"", x0 + barWidth - blocked, rowY,
                    blocked, Bar);
    }
    // A task that moved to another processor ends in that one's colour.
    if (task.EndProcessor != task.StartProcessor && barWidth > 4) {
        // Covers the lower half of the bar's right half, so the starting colour stays visible
        // above and to the left. On bars of 4 or narrower the patch would be at most 2 wide, and
        // it is left out.
        svg += Rect("class=\"moved\" fill=\"" + std::string(ColourOf(task.EndProcessor)) + "\"",
                    x0 + barWidth / 2, rowY + Bar / 2, barWidth / 2, Bar / 2);
    }
    return svg;
}

std::string RunSection(const Choices& choices, const Section& section, double y0,
                       const std::string& which, const Layout& layout, bool readyKnown,
                       char separator) {
    std::string svg = "<g class=\"run\">\n<text x=\"12\" y=\"" + SvgNumber(y0 + 18) +
                      "\" font-weight=\"bold\">" + SvgEscaped(section.Title) + ": " +
                      Duration(section.Run.Seconds, separator) + which + "</text>\n";
    for (int k = 0; k < 5; ++k) {
        const double rowY = y0 + SectionTitle + k * Row;
        const std::string name = TaskNameOf(choices, k + 1);
        svg += "<text x=\"12\" y=\"" + SvgNumber(rowY + Bar - 4) + "\">" + SvgEscaped(name) +
               "</text>\n";
        svg += TaskBar(section.Run.Tasks[static_cast<std::size_t>(k)], k + 1, name, rowY, layout,
                       readyKnown, separator);
    }
    // The dashed line starts 4 above the first row and ends where the last row does. Its caption
    // sits 12 lower, within the 14 that SectionHeight leaves free.
    const double endY0 = y0 + SectionTitle - 4;
    const double endY1 = y0 + SectionTitle + 5 * Row;
    const std::string end = layout.X(section.Run.Seconds);
    svg += "<line class=\"elapsed\" x1=\"" + end + "\" y1=\"" + SvgNumber(endY0) + "\" x2=\"" +
           end + "\" y2=\"" + SvgNumber(endY1) +
           "\" stroke=\"#000000\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>\n";
    // Anchored at its end, the caption runs leftwards from the line and so does not cross the
    // right edge when this run is the longest.
    svg += "<text x=\"" + end + "\" y=\"" + SvgNumber(endY1 + 12) +
           "\" text-anchor=\"end\" font-size=\"11\">koniec: " +
           Duration(section.Run.Seconds, separator) + "</text>\n</g>\n";
    return svg;
}

// The common time axis, in seconds.
std::string TimeAxis(const Layout& layout, char separator) {
    const double axisY = layout.AxisY;
    std::string svg = "<line x1=\"" + SvgNumber(Left) + "\" y1=\"" + SvgNumber(axisY) + "\" x2=\"" +
                      SvgNumber(Width - Right) + "\" y2=\"" + SvgNumber(axisY) +
                      "\" stroke=\"#000000\"/>\n";
    // Undoes LayoutOf's scale: 730 / 100 gives back 7.3 s at the right end.
    const double longest = (Width - Left - Right) / layout.Scale;
    const double step = TickStep(longest, 6);
    // Enough decimals for the step: 0.5 gives ceil(0.301) = 1, and 0.05 gives ceil(1.301) = 2.
    // Taking off 1e-9 keeps a step of 0.1 at one decimal should its logarithm come out a hair past
    // 1.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    // Repeated adding gathers rounding error; the small allowance keeps a tick that falls on the
    // very end of the axis.
    for (double t = 0; t <= longest + step * 1e-9; t += step) {
        svg += "<line x1=\"" + layout.X(t) + "\" y1=\"" + SvgNumber(axisY) + "\" x2=\"" +
               layout.X(t) + "\" y2=\"" + SvgNumber(axisY + 5) +
               "\" stroke=\"#000000\"/>\n<text x=\"" + layout.X(t) + "\" y=\"" +
               SvgNumber(axisY + 18) + "\" text-anchor=\"middle\">" +
               Decimal(t, decimals, separator) + "</text>\n";
    }
    svg += "<text x=\"" + SvgNumber(Width - Right) + "\" y=\"" + SvgNumber(axisY + 34) +
           "\" text-anchor=\"end\">czas od początku przebiegu [s]</text>\n";
    return svg;
}

// One colour for each processor that ran a task, wrapped; then what the parts of a bar
// mean.
std::string Legend(const std::set<int>& processors, const Layout& layout, bool readyKnown) {
    const auto perLine = static_cast<std::size_t>((Width - 24) / LegendEntry);
    std::string svg;
    // Counts entries, not processor numbers: the eighth has entry 7, so 7 % 7 = 0 and 7 / 7 = 1
    // put it first on the second line. The set is sorted, so an unknown processor, -1, leads.
    std::size_t entry = 0;
    for (const int processor : processors) {
        const double legendX = 12 + static_cast<double>(entry % perLine) * LegendEntry;
        const double legendY = layout.AxisY + 50 + static_cast<double>(entry / perLine) * 22;
        svg += Rect("class=\"legend\" fill=\"" + std::string(ColourOf(processor)) + "\"", legendX,
                    legendY - 11, 14, 14);
        svg += "<text x=\"" + SvgNumber(legendX + 20) + "\" y=\"" + SvgNumber(legendY) + "\">" +
               (processor < 0 ? std::string("procesor nieznany")
                              : "procesor " + std::to_string(processor)) +
               "</text>\n";
        ++entry;
    }
    // One line below the last processor, which holds because LegendLines was counted from the same
    // set. The note goes 22 lower still, leaving 32 to the bottom edge.
    const double y = layout.AxisY + 50 + static_cast<double>(layout.LegendLines) * 22;
    svg += Rect("class=\"legend-part\" fill=\"#555555\"", 12, y - 11, 28, 14) +
           "<text x=\"46\" y=\"" + SvgNumber(y) + "\">na procesorze</text>\n";
    // Must match TaskBar, which without ready times draws no hatching and leaves all waiting
    // light.
    if (readyKnown) {
        svg += Rect("class=\"legend-part\" fill=\"#555555\" fill-opacity=\"0.35\"", 170, y - 11, 28,
                    14) +
               "<text x=\"204\" y=\"" + SvgNumber(y) + "\">czeka na procesor</text>\n" +
               Rect("class=\"legend-part\" fill=\"url(#blocked)\" stroke=\"#555555\"", 360, y - 11,
                    28, 14) +
               "<text x=\"394\" y=\"" + SvgNumber(y) +
               "\">zablokowane (zapis pliku, brak strony)</text>\n";
    } else {
        svg += Rect("class=\"legend-part\" fill=\"#555555\" fill-opacity=\"0.35\"", 170, y - 11, 28,
                    14) +
               "<text x=\"204\" y=\"" + SvgNumber(y) +
               "\">czeka (na procesor albo zablokowane: system tego nie rozdziela)</text>\n";
    }
    svg += "<text x=\"12\" y=\"" + SvgNumber(y + 22) +
           "\" font-size=\"11\">części paska mówią, ile czasu, nie kiedy; dolna połowa w innym "
           "kolorze: zadanie skończyło na innym procesorze</text>\n";
    return svg;
}

}  // namespace

std::string TimelineSvg(const Choices& choices, const MeasuredRuns& comparison,
                        const Figures& figures, char separator) {
    const PicturedRuns pictured = PicturedRunsOf(comparison);
    const std::array<Section, 2> sections{
        Section{"jeden wątek (jak solobench)", comparison.Sequential[pictured.Sequential]},
        Section{"pięć wątków puszczonych razem (jak multibench)",
                comparison.Threaded[pictured.Threaded]}};
    std::set<int> processors;  // those that ran a task; -1: not known
    for (const Section& section : sections) {
        for (const TaskSpan& task : section.Run.Tasks) {
            // Both ends count, as a bar may be patched with the colour of a processor on which no
            // task started.
            processors.insert(task.StartProcessor);
            processors.insert(task.EndProcessor);
        }
    }
    const Layout layout = LayoutOf(sections, processors.size());

    std::string svg = SvgOpening(Width, layout.Height, "sans-serif", 13) + HatchDefinition;
    // An empty group draws nothing; it carries the two figures as attributes for programs that
    // read the picture.
    svg += "<g class=\"figures\" data-speedup=\"" + SvgNumber(figures.Speedup, 6) +
           "\" data-bound=\"" + SvgNumber(figures.Bound, 6) + "\"/>\n";
    svg += "<text x=\"12\" y=\"24\" font-size=\"16\" font-weight=\"bold\">" +
           SvgEscaped("Zadania na procesorach: " + ChoicesText(choices) + "; wątki " +
                      Decimal(figures.Speedup, 2, separator) + " razy szybciej, granica " +
                      Decimal(figures.Bound, 2, separator)) +
           "</text>\n";
    // The index counts from 0, the pair named to the reader from 1.
    const std::string which = pictured.OnePair
                                  ? " (para " + std::to_string(pictured.Sequential + 1) +
                                        ": jej stosunek najbliższy mediany)"
                                  : std::string(" (mediana)");
    for (std::size_t s = 0; s < sections.size(); ++s) {
        svg += RunSection(choices, sections[s], Top + static_cast<double>(s) * layout.SectionHeight,
                          which, layout, figures.ReadyTimeKnown, separator);
    }
    svg += TimeAxis(layout, separator);
    svg += Legend(processors, layout, figures.ReadyTimeKnown);
    svg += "</svg>\n";
    return svg;
}
