/*
 * Draws saved runs as one SVG picture, speedup against processor count, with a mark for each file.
 * A first pass over the runs finds the scales, from which the x and y functions turn figures into
 * coordinates; a second counts the files at each processor count, and a third places them.
 * Elements are appended in painting order, grid first, then the p-times steps, then the files and
 * the legend, since SVG paints later elements over earlier ones. Files are known by number, so no
 * file name enters the markup.
 */
#include "comparebench/ClassChart.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "pictures/Svg.h"
#include "reporting/NumberText.h"

namespace {

// Used by the marks and the legend alike, so their colours cannot drift apart. Grey is returned
// after the switch, which also covers a value outside the enum.
const char* VerdictColour(Verdict verdict) {
    switch (verdict) {
        case Verdict::Faster:
            return "#2a7d2a";
        case Verdict::Slower:
            return "#c0392b";
        case Verdict::Undecided:
            break;
    }
    return "#7f7f7f";
}

}  // namespace

std::string ClassChartSvg(const std::vector<NamedRun>& runs, char separator) {
    constexpr double Width = 760;
    constexpr double Height = 480;
    constexpr double Left = 70;
    constexpr double Right = 30;
    constexpr double Top = 60;
    constexpr double Bottom = 110;
    // The starting values keep both axes usable with no runs, or with runs on one processor only,
    // and keep the divisions by most and highest away from zero.
    int most = 2;
    double highest = 1;
    for (const NamedRun& named : runs) {
        const Figures& figures = named.Run.Shown;
        most = std::max(most, figures.Processors);
        highest = std::max({highest, figures.SpeedupInterval.High, figures.Speedup, figures.Bound});
    }
    // Leaves at least a quarter of a unit above the highest mark and ends the axis on a whole
    // number: 3.6 gives 4, but 3.8 gives 5.
    highest = std::ceil(highest + 0.25);
    // Half a processor's width on each side of a count, for the files at it.
    const double unit = (Width - Left - Right) / most;
    // With most at 4 a unit is 660 / 4 = 165, so count 1 is centred at 152.5 and its band runs
    // from 70 to 235.
    const auto x = [&](double p) { return Left + (p - 0.5) * unit; };
    // SVG's y grows downwards: speedup 0 lies at 370 and the highest at 60.
    const auto y = [&](double speedup) {
        return Height - Bottom - speedup / highest * (Height - Top - Bottom);
    };

    std::string svg = SvgOpening(Width, Height, "sans-serif", 13);
    svg += "<text x=\"12\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Klasa: " +
           Counted(static_cast<int>(runs.size()), "maszyna", "maszyny", "maszyn") +
           ", przyspieszenie wobec liczby procesorów</text>\n";
    const double step = TickStep(highest, 8);
    // The small allowance keeps the top line when repeated adding of a fractional step lands just
    // above highest.
    for (double s = 0; s <= highest + 1e-9; s += step) {
        svg += "<line x1=\"" + SvgNumber(Left) + "\" y1=\"" + SvgNumber(y(s)) + "\" x2=\"" +
               SvgNumber(Width - Right) + "\" y2=\"" + SvgNumber(y(s)) +
               "\" stroke=\"#e5e5e5\"/>\n<text x=\"" + SvgNumber(Left - 8) + "\" y=\"" +
               SvgNumber(y(s) + 4) + "\" text-anchor=\"end\">" +
               Decimal(s, step < 1 ? 1 : 0, separator) + "</text>\n";
    }
    // Labels thin out as counts grow: 12 processors get every number, 16 get 1, 3, 5 up to 15, and
    // 32 get 1, 5, 9 up to 29.
    const int tick = most > 24 ? 4 : most > 12 ? 2 : 1;
    for (int p = 1; p <= most; p += tick) {
        svg += "<text x=\"" + SvgNumber(x(p)) + "\" y=\"" + SvgNumber(Height - Bottom + 18) +
               "\" text-anchor=\"middle\">" + std::to_string(p) + "</text>\n";
    }
    svg += "<text x=\"" + SvgNumber((Left + Width - Right) / 2) + "\" y=\"" +
           SvgNumber(Height - Bottom + 38) +
           "\" text-anchor=\"middle\">procesory do użytku</text>\n<text x=\"16\" y=\"" +
           SvgNumber(Top - 12) + "\">przyspieszenie</text>\n";
    // No run on p processors passes p: a step over each count's width.
    for (int p = 1; p <= most && p <= highest; ++p) {
        svg += "<line class=\"processors\" x1=\"" + SvgNumber(x(p - 0.5)) + "\" y1=\"" +
               SvgNumber(y(p)) + "\" x2=\"" + SvgNumber(x(p + 0.5)) + "\" y2=\"" + SvgNumber(y(p)) +
               "\" stroke=\"#222222\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
    }

    // The totals must be complete before the first file is placed, as the spacing depends on how
    // many share a count.
    std::map<int, int> atCount;
    for (const NamedRun& named : runs) {
        ++atCount[named.Run.Shown.Processors];
    }
    std::map<int, int> placed;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Figures& figures = runs[i].Run.Shown;
        const int p = figures.Processors;
        const int count = atCount[p];
        // Taken before it is raised, so the first file at a count has index 0.
        const int index = placed[p]++;
        // Spread over 80 % of the count's width, in file order.
        const double px =
            x(p) + (count > 1 ? (index / static_cast<double>(count - 1) - 0.5) * 0.8 * unit : 0);
        // Half the room one file has, kept between 1.5 and 8. With a unit of 165, three files
        // would have 22 and get 8; forty get 1.65.
        const double half = std::clamp(0.8 * unit / std::max(count, 1) / 2, 1.5, 8.0);
        const char* colour = VerdictColour(figures.SpeedupVerdict);
        // The group carries the figures themselves beside the drawn coordinates; data-file counts
        // from 1 in the order of runs.
        svg += "<g class=\"file\" data-file=\"" + std::to_string(i + 1) + "\" data-speedup=\"" +
               SvgNumber(figures.Speedup, 4) + "\" data-low=\"" +
               SvgNumber(figures.SpeedupInterval.Low, 4) + "\" data-high=\"" +
               SvgNumber(figures.SpeedupInterval.High, 4) + "\" data-bound=\"" +
               SvgNumber(figures.Bound, 4) + "\">\n";
        svg += "<line class=\"bound\" x1=\"" + SvgNumber(px - half - 2) + "\" y1=\"" +
               SvgNumber(y(figures.Bound)) + "\" x2=\"" + SvgNumber(px + half + 2) + "\" y2=\"" +
               SvgNumber(y(figures.Bound)) + "\" stroke=\"#222222\" stroke-width=\"2\"/>\n";
        svg += "<line class=\"interval\" x1=\"" + SvgNumber(px) + "\" y1=\"" +
               SvgNumber(y(figures.SpeedupInterval.Low)) + "\" x2=\"" + SvgNumber(px) + "\" y2=\"" +
               SvgNumber(y(figures.SpeedupInterval.High)) + "\" stroke=\"" + colour +
               "\" stroke-width=\"1.5\"/>\n";
        svg += "<circle cx=\"" + SvgNumber(px) + "\" cy=\"" + SvgNumber(y(figures.Speedup)) +
               "\" r=\"" + SvgNumber(std::min(half, 4.0)) + "\" fill=\"" + colour + "\"/>\n</g>\n";
    }
    // The legend.
    const double legendY = Height - Bottom + 62;
    svg += "<circle cx=\"" + SvgNumber(Left + 8) + "\" cy=\"" + SvgNumber(legendY - 4) +
           "\" r=\"4\" fill=\"" + VerdictColour(Verdict::Faster) + "\"/>\n<circle cx=\"" +
           SvgNumber(Left + 20) + "\" cy=\"" + SvgNumber(legendY - 4) + "\" r=\"4\" fill=\"" +
           VerdictColour(Verdict::Undecided) + "\"/>\n<circle cx=\"" + SvgNumber(Left + 32) +
           "\" cy=\"" + SvgNumber(legendY - 4) + "\" r=\"4\" fill=\"" +
           VerdictColour(Verdict::Slower) + "\"/>\n<text x=\"" + SvgNumber(Left + 44) + "\" y=\"" +
           SvgNumber(legendY) +
           "\">plik: przyspieszenie i jego przedział; szybsze, nierozstrzygnięte, "
           "wolniejsze</text>\n";
    svg += "<line x1=\"" + SvgNumber(Left + 2) + "\" y1=\"" + SvgNumber(legendY + 12) + "\" x2=\"" +
           SvgNumber(Left + 38) + "\" y2=\"" + SvgNumber(legendY + 12) +
           "\" stroke=\"#222222\" stroke-width=\"2\"/>\n<text x=\"" + SvgNumber(Left + 44) +
           "\" y=\"" + SvgNumber(legendY + 16) + "\">granica tej maszyny</text>\n";
    svg += "<line x1=\"" + SvgNumber(Left + 2) + "\" y1=\"" + SvgNumber(legendY + 28) + "\" x2=\"" +
           SvgNumber(Left + 38) + "\" y2=\"" + SvgNumber(legendY + 28) +
           "\" stroke=\"#222222\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n<text x=\"" +
           SvgNumber(Left + 44) + "\" y=\"" + SvgNumber(legendY + 32) +
           "\">na p procesorach nie więcej niż p razy</text>\n";
    return svg + "</svg>\n";
}
