/*
 * Draws one sequential and one threaded run as two stacked sections of five task bars over a
 * shared time axis, with a legend of processor colours. PicturedRunsOf picks the two repetitions.
 * A first pass over both finds the longest time and the processors used, because the scale, the
 * number of legend lines and the total height must be known before the opening tag is written.
 * After that the string is only appended to, and later shapes cover earlier ones.
 */
#include "comparebench/Timeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "comparebench/Report.h"
#include "comparebench/TaskNames.h"
#include "pictures/Svg.h"

namespace {

constexpr double Width = 960;
constexpr double Left = 190;  // room for the rows' names
constexpr double Right = 40;
// A row is 8 pixels taller than its bar, which leaves the gap between tasks.
constexpr double Row = 26;
constexpr double Bar = 18;
constexpr double SectionTitle = 30;
constexpr double Top = 46;

// Colours of processors 0, 1, 2 ..., sixteen told apart; a task whose processor is not
// known is grey.
constexpr std::array<const char*, 16> Palette{
    "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#17becf",
    "#bcbd22", "#393b79", "#637939", "#8c6d31", "#843c39", "#7b4173", "#3182bd", "#31a354"};

// The colours repeat after sixteen, so processor 16 looks like processor 0. The sign is tested
// first, because -1 converted to an unsigned index would take the palette's last colour instead of
// grey.
const char* ColourOf(int processor) {
    return processor < 0 ? "#999999"
                         : Palette[static_cast<std::size_t>(processor) % Palette.size()];
}

std::string Number(double value) {
    return SvgNumber(value);
}

}  // namespace

std::string TimelineSvg(const Options& options, const Comparison& comparison,
                        const Figures& figures, char separator) {
    const PicturedRuns pictured = PicturedRunsOf(comparison);
    struct Section {
        const char* title;
        // A reference into the caller's comparison, so nothing is copied. Both lists must hold a
        // repetition, since the index used for an empty one is 0.
        const Repetition& repetition;
    };
    const std::array<Section, 2> sections{
        Section{"jeden wątek (jak solobench)", comparison.Sequential[pictured.Sequential]},
        Section{"pięć wątków puszczonych razem (jak multibench)",
                comparison.Threaded[pictured.Threaded]}};

    // One maximum over both runs gives them the same scale, so bar lengths can be compared between
    // the sections. Task ends are included in case one lies past the run's measured seconds.
    double longest = 0;
    // The set removes duplicates and sorts, so the legend runs in ascending order, with the
    // unknown processor first.
    std::set<int> processors;  // those that ran a task; -1: not known
    for (const Section& section : sections) {
        longest = std::max(longest, section.repetition.Seconds);
        for (const TaskSpan& task : section.repetition.Tasks) {
            longest = std::max(longest, task.End);
            processors.insert(task.StartProcessor);
            processors.insert(task.EndProcessor);
        }
    }
    // The legend wraps: as many entries a line as the width holds.
    constexpr double LegendEntry = 120;
    // (960 - 24) / 120 is 7.8, cut down to 7 entries a line.
    const auto perLine = static_cast<std::size_t>((Width - 24) / LegendEntry);
    // Division rounded up: 7 processors need one line, 8 need (8 + 6) / 7 = 2.
    const std::size_t legendLines = (processors.size() + perLine - 1) / perLine;
    // Keeps the scale finite when every time is zero.
    longest = std::max(longest, 1e-6);
    const double scale = (Width - Left - Right) / longest;
    // 30 + 5 * 26 + 14 = 174 pixels a section, which puts the axis at 46 + 2 * 174 = 394. With one
    // legend line the picture is 492 high.
    const double sectionHeight = SectionTitle + 5 * Row + 14;
    const double axisY = Top + 2 * sectionHeight;
    const double height = axisY + 56 + static_cast<double>(legendLines) * 22 + 20;
    const auto x = [scale](double seconds) { return Number(Left + seconds * scale); };

    std::string svg = SvgOpening(Width, height, "sans-serif", 13);
    svg += "<text x=\"12\" y=\"24\" font-size=\"16\" font-weight=\"bold\">" +
           SvgEscaped("Zadania na procesorach: wyrazy " + std::to_string(options.Terms[0]) + " " +
                      std::to_string(options.Terms[1]) + " " + std::to_string(options.Terms[2]) +
                      ", tablice " + std::to_string(options.Sizes[0]) + " " +
                      std::to_string(options.Sizes[1]) + "; wątki " +
                      Decimal(figures.Speedup, 2, separator) + " razy szybciej") +
           "</text>\n";

    for (std::size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        const double y0 = Top + static_cast<double>(s) * sectionHeight;
        svg += "<g class=\"run\">\n<text x=\"12\" y=\"" + Number(y0 + 18) +
               "\" font-weight=\"bold\">" + SvgEscaped(section.title) + ": " +
               Duration(section.repetition.Seconds, separator) +
               (pictured.OnePair ? " (para " + std::to_string(pictured.Sequential + 1) +
                                       ": jej stosunek najbliższy mediany)"
                                 : std::string(" (mediana)")) +
               "</text>\n";
        for (int k = 0; k < 5; ++k) {
            const TaskSpan& task = section.repetition.Tasks[static_cast<std::size_t>(k)];
            const double rowY = y0 + SectionTitle + k * Row;
            // The clamped indices match tasks to options: tasks 1 to 3 take Terms 0 to 2, and
            // tasks 4 and 5 take Sizes 0 and 1. The clamping also keeps the other index of each
            // call inside its array.
            const std::string name =
                TaskName(k + 1, options.Terms[static_cast<std::size_t>(std::min(k, 2))],
                         options.Sizes[static_cast<std::size_t>(std::max(k - 3, 0))]);
            svg += "<text x=\"12\" y=\"" + Number(rowY + Bar - 4) + "\">" + SvgEscaped(name) +
                   "</text>\n";
            // At least one pixel, so that a very short task stays visible.
            const double barWidth = std::max((task.End - task.Start) * scale, 1.0);
            const double wall = task.End - task.Start;
            // The part of the task's time its thread ran: solid, from the bar's start; the
            // rest, light, is the time it waited for a processor (how much, not when).
            const double ran = wall > 0 ? std::clamp(task.CpuSeconds / wall, 0.0, 1.0) : 1.0;
            svg += "<rect class=\"task\" data-task=\"" + std::to_string(k + 1) + "\" x=\"" +
                   x(task.Start) + "\" y=\"" + Number(rowY) + "\" width=\"" + Number(barWidth) +
                   "\" height=\"" + Number(Bar) + "\" fill=\"" + ColourOf(task.StartProcessor) +
                   "\" fill-opacity=\"0.35\"><title>" + SvgEscaped(name) + ": " +
                   Duration(task.Start, separator) + " … " + Duration(task.End, separator) +
                   ", na procesorze " + Duration(task.CpuSeconds, separator) + ", procesor " +
                   std::to_string(task.StartProcessor) +
                   (task.EndProcessor != task.StartProcessor
                        ? " → " + std::to_string(task.EndProcessor)
                        : std::string()) +
                   "</title></rect>\n";
            // Drawn after the light bar and at the same place, so it covers its beginning; the
            // light remainder is the waiting.
            svg += "<rect class=\"cpu\" x=\"" + x(task.Start) + "\" y=\"" + Number(rowY) +
                   "\" width=\"" + Number(std::max(barWidth * ran, 1.0)) + "\" height=\"" +
                   Number(Bar) + "\" fill=\"" + ColourOf(task.StartProcessor) + "\"/>\n";
            // A task that moved to another processor ends in that one's colour.
            if (task.EndProcessor != task.StartProcessor && barWidth > 4) {
                svg += "<rect class=\"moved\" x=\"" +
                       Number(Left + task.Start * scale + barWidth / 2) + "\" y=\"" +
                       Number(rowY + Bar / 2) + "\" width=\"" + Number(barWidth / 2) +
                       "\" height=\"" + Number(Bar / 2) + "\" fill=\"" +
                       ColourOf(task.EndProcessor) + "\"/>\n";
            }
        }
        const double endY0 = y0 + SectionTitle - 4;
        const double endY1 = y0 + SectionTitle + 5 * Row;
        // The dashed line marks the run's own measured seconds, which need not coincide with the
        // end of the last bar.
        svg += "<line class=\"elapsed\" x1=\"" + x(section.repetition.Seconds) + "\" y1=\"" +
               Number(endY0) + "\" x2=\"" + x(section.repetition.Seconds) + "\" y2=\"" +
               Number(endY1) +
               "\" stroke=\"#000000\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>\n";
        svg += "<text x=\"" + x(section.repetition.Seconds) + "\" y=\"" + Number(endY1 + 12) +
               "\" text-anchor=\"end\" font-size=\"11\">koniec: " +
               Duration(section.repetition.Seconds, separator) + "</text>\n</g>\n";
    }

    // The common time axis, in seconds.
    svg += "<line x1=\"" + Number(Left) + "\" y1=\"" + Number(axisY) + "\" x2=\"" +
           Number(Width - Right) + "\" y2=\"" + Number(axisY) + "\" stroke=\"#000000\"/>\n";
    const double step = TickStep(longest, 6);
    // Just enough decimals to tell the ticks apart: a step of 0.5 gives 1 and 0.05 gives 2, while
    // whole steps need none. The subtraction keeps a rounding error in the logarithm of 0.1 from
    // asking for a second decimal.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    // Adding the step repeatedly gathers rounding error; the small allowance keeps a last tick
    // that should fall exactly on the end.
    for (double t = 0; t <= longest + step * 1e-9; t += step) {
        svg += "<line x1=\"" + x(t) + "\" y1=\"" + Number(axisY) + "\" x2=\"" + x(t) + "\" y2=\"" +
               Number(axisY + 5) + "\" stroke=\"#000000\"/>\n<text x=\"" + x(t) + "\" y=\"" +
               Number(axisY + 18) + "\" text-anchor=\"middle\">" + Decimal(t, decimals, separator) +
               "</text>\n";
    }
    svg += "<text x=\"" + Number(Width - Right) + "\" y=\"" + Number(axisY + 34) +
           "\" text-anchor=\"end\">czas od początku przebiegu [s]</text>\n";

    // The legend: one colour for each processor that ran a task, wrapped.
    std::size_t entry = 0;
    for (const int processor : processors) {
        // The remainder picks the column and the quotient the line: the eighth entry, number 7,
        // starts the second line at the left.
        const double legendX = 12 + static_cast<double>(entry % perLine) * LegendEntry;
        const double legendY = axisY + 50 + static_cast<double>(entry / perLine) * 22;
        svg += "<rect class=\"legend\" x=\"" + Number(legendX) + "\" y=\"" + Number(legendY - 11) +
               "\" width=\"14\" height=\"14\" fill=\"" + ColourOf(processor) + "\"/>\n<text x=\"" +
               Number(legendX + 20) + "\" y=\"" + Number(legendY) + "\">" +
               (processor < 0 ? std::string("procesor nieznany")
                              : "procesor " + std::to_string(processor)) +
               "</text>\n";
        ++entry;
    }
    // Placed one line below the last legend line, which leaves 26 pixels to the bottom edge
    // however many lines there are.
    svg += "<text x=\"12\" y=\"" + Number(axisY + 50 + static_cast<double>(legendLines) * 22) +
           "\" font-size=\"11\">jasna część paska: tyle czasu zadanie czekało, na procesor albo "
           "na zapis pliku (ile, nie kiedy); dolna połowa w innym kolorze: skończyło na innym "
           "procesorze</text>\n";
    svg += "</svg>\n";
    return svg;
}
