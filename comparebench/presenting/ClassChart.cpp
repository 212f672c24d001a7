#include "comparebench/presenting/ClassChart.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "comparebench/presenting/ComparedRunsText.h"
#include "pictures/Svg.h"
#include "reporting/NumberText.h"

namespace {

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

// The picture's size and margins, and where a count of processors and a speedup lie:
// each count has a column of its own, the files at it spread within it.
struct ClassFrame {
    static constexpr double Width = 760;
    static constexpr double Height = 480;
    static constexpr double Left = 70;
    static constexpr double Right = 30;
    static constexpr double Top = 60;
    static constexpr double Bottom = 110;
    int most = 2;        // processors across, 1 to most
    double highest = 1;  // speedup up, 0 to highest
    double unit = 1;     // a count's width

    double x(double p) const { return Left + (p - 0.5) * unit; }
    double y(double speedup) const {
        return Height - Bottom - speedup / highest * (Height - Top - Bottom);
    }
};

// Up to the most processors a file had across; up, a quarter above the highest figure,
// to a whole speedup.
ClassFrame ClassFrameOf(const std::vector<NamedRun>& runs) {
    ClassFrame frame;
    double highest = 1;
    for (const NamedRun& named : runs) {
        const Figures& figures = named.Run.Shown;
        frame.most = std::max(frame.most, figures.Processors);
        highest = std::max({highest, figures.SpeedupInterval.High, figures.Speedup, figures.Bound});
    }
    frame.highest = std::ceil(highest + 0.25);
    frame.unit = (ClassFrame::Width - ClassFrame::Left - ClassFrame::Right) / frame.most;
    return frame;
}

// The grid of speedups, the counts of processors and the axes' names.
std::string ClassAxes(const ClassFrame& f, char separator) {
    std::string svg;
    const double step = TickStep(f.highest, 8);
    for (double s = 0; s <= f.highest + 1e-9; s += step) {
        svg += "<line x1=\"" + SvgNumber(f.Left) + "\" y1=\"" + SvgNumber(f.y(s)) + "\" x2=\"" +
               SvgNumber(f.Width - f.Right) + "\" y2=\"" + SvgNumber(f.y(s)) +
               "\" stroke=\"#e5e5e5\"/>\n<text x=\"" + SvgNumber(f.Left - 8) + "\" y=\"" +
               SvgNumber(f.y(s) + 4) + "\" text-anchor=\"end\">" +
               Decimal(s, step < 1 ? 1 : 0, separator) + "</text>\n";
    }
    const int tick = f.most > 24 ? 4 : f.most > 12 ? 2 : 1;
    for (int p = 1; p <= f.most; p += tick) {
        svg += "<text x=\"" + SvgNumber(f.x(p)) + "\" y=\"" + SvgNumber(f.Height - f.Bottom + 18) +
               "\" text-anchor=\"middle\">" + std::to_string(p) + "</text>\n";
    }
    svg += "<text x=\"" + SvgNumber((f.Left + f.Width - f.Right) / 2) + "\" y=\"" +
           SvgNumber(f.Height - f.Bottom + 38) +
           "\" text-anchor=\"middle\">procesory do użytku</text>\n<text x=\"16\" y=\"" +
           SvgNumber(f.Top - 12) + "\">przyspieszenie</text>\n";
    return svg;
}

// No run on p processors passes p: a step over each count's width.
std::string ProcessorSteps(const ClassFrame& f) {
    std::string svg;
    for (int p = 1; p <= f.most && p <= f.highest; ++p) {
        svg += "<line class=\"processors\" x1=\"" + SvgNumber(f.x(p - 0.5)) + "\" y1=\"" +
               SvgNumber(f.y(p)) + "\" x2=\"" + SvgNumber(f.x(p + 0.5)) + "\" y2=\"" +
               SvgNumber(f.y(p)) +
               "\" stroke=\"#222222\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
    }
    return svg;
}

// A run too short to mean anything: grey, its point hollow and its interval dashed.
constexpr const char* ShortColour = "#7f7f7f";

// What a file's point says to a pointer resting on it and to a keyboard reaching it:
// "k03.json: 1,93 (1,80 … 2,05) na 2 procesorach, szybsze".
std::string PointTitle(const NamedRun& named, bool tooShort, char separator) {
    const Figures& figures = named.Run.Shown;
    return named.File + ": " + Decimal(figures.Speedup, 2, separator) + " (" +
           Decimal(figures.SpeedupInterval.Low, 2, separator) + " … " +
           Decimal(figures.SpeedupInterval.High, 2, separator) + ") na " +
           OnProcessors(figures.Processors) + ", " + ClassVerdictWord(figures, tooShort);
}

// A file's point: its speedup, its interval coloured by its verdict and its machine's
// bound, at px with a half-width of half; named by its title and a link to its row of
// the class table (#plik-N), which the keyboard reaches as it reaches any link.
std::string FilePoint(const ClassFrame& f, std::size_t file, const NamedRun& named, bool tooShort,
                      double px, double half, char separator) {
    const Figures& figures = named.Run.Shown;
    const char* colour = tooShort ? ShortColour : VerdictColour(figures.SpeedupVerdict);
    std::string svg = "<a href=\"#plik-" + std::to_string(file) + "\">\n<title>" +
                      SvgEscaped(PointTitle(named, tooShort, separator)) + "</title>\n";
    svg += "<g class=\"" + std::string(tooShort ? "file short" : "file") + "\" data-file=\"" +
           std::to_string(file) + "\" data-speedup=\"" + SvgNumber(figures.Speedup, 4) +
           "\" data-low=\"" + SvgNumber(figures.SpeedupInterval.Low, 4) + "\" data-high=\"" +
           SvgNumber(figures.SpeedupInterval.High, 4) + "\" data-bound=\"" +
           SvgNumber(figures.Bound, 4) + "\">\n";
    svg += "<line class=\"bound\" x1=\"" + SvgNumber(px - half - 2) + "\" y1=\"" +
           SvgNumber(f.y(figures.Bound)) + "\" x2=\"" + SvgNumber(px + half + 2) + "\" y2=\"" +
           SvgNumber(f.y(figures.Bound)) + "\" stroke=\"#222222\" stroke-width=\"2\"/>\n";
    svg += "<line class=\"interval\" x1=\"" + SvgNumber(px) + "\" y1=\"" +
           SvgNumber(f.y(figures.SpeedupInterval.Low)) + "\" x2=\"" + SvgNumber(px) + "\" y2=\"" +
           SvgNumber(f.y(figures.SpeedupInterval.High)) + "\" stroke=\"" + colour +
           (tooShort ? "\" stroke-dasharray=\"3 2" : "") + "\" stroke-width=\"1.5\"/>\n";
    svg +=
        "<circle cx=\"" + SvgNumber(px) + "\" cy=\"" + SvgNumber(f.y(figures.Speedup)) + "\" r=\"" +
        SvgNumber(std::min(half, 4.0)) +
        (tooShort ? "\" fill=\"#ffffff\" stroke=\"" + std::string(colour) + "\" stroke-width=\"1.5"
                  : "\" fill=\"" + std::string(colour)) +
        "\"/>\n</g>\n</a>\n";
    return svg;
}

// Each file at its count of processors, the files of one count side by side in file order.
std::string FilePoints(const ClassFrame& f, const std::vector<NamedRun>& runs, char separator) {
    std::map<int, int> atCount;
    for (const NamedRun& named : runs) {
        ++atCount[named.Run.Shown.Processors];
    }
    std::string svg;
    std::map<int, int> placed;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Figures& figures = runs[i].Run.Shown;
        const int p = figures.Processors;
        const int count = atCount[p];
        const int index = placed[p]++;
        // Spread over 80 % of the count's width, in file order.
        const double px =
            f.x(p) +
            (count > 1 ? (index / static_cast<double>(count - 1) - 0.5) * 0.8 * f.unit : 0);
        const double half = std::clamp(0.8 * f.unit / std::max(count, 1) / 2, 1.5, 8.0);
        svg += FilePoint(f, i + 1, runs[i], TooShort(runs[i].Run), px, half, separator);
    }
    return svg;
}

std::string ClassLegend(const ClassFrame& f, bool anyShort) {
    const double legendY = f.Height - f.Bottom + 62;
    std::string svg =
        "<circle cx=\"" + SvgNumber(f.Left + 8) + "\" cy=\"" + SvgNumber(legendY - 4) +
        "\" r=\"4\" fill=\"" + VerdictColour(Verdict::Faster) + "\"/>\n<circle cx=\"" +
        SvgNumber(f.Left + 20) + "\" cy=\"" + SvgNumber(legendY - 4) + "\" r=\"4\" fill=\"" +
        VerdictColour(Verdict::Undecided) + "\"/>\n<circle cx=\"" + SvgNumber(f.Left + 32) +
        "\" cy=\"" + SvgNumber(legendY - 4) + "\" r=\"4\" fill=\"" +
        VerdictColour(Verdict::Slower) + "\"/>\n<text x=\"" + SvgNumber(f.Left + 44) + "\" y=\"" +
        SvgNumber(legendY) +
        "\">plik: przyspieszenie i jego przedział; szybsze, nierozstrzygnięte, "
        "wolniejsze</text>\n";
    svg += "<line x1=\"" + SvgNumber(f.Left + 2) + "\" y1=\"" + SvgNumber(legendY + 12) +
           "\" x2=\"" + SvgNumber(f.Left + 38) + "\" y2=\"" + SvgNumber(legendY + 12) +
           "\" stroke=\"#222222\" stroke-width=\"2\"/>\n<text x=\"" + SvgNumber(f.Left + 44) +
           "\" y=\"" + SvgNumber(legendY + 16) + "\">granica tej maszyny</text>\n";
    svg += "<line x1=\"" + SvgNumber(f.Left + 2) + "\" y1=\"" + SvgNumber(legendY + 28) +
           "\" x2=\"" + SvgNumber(f.Left + 38) + "\" y2=\"" + SvgNumber(legendY + 28) +
           "\" stroke=\"#222222\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n<text x=\"" +
           SvgNumber(f.Left + 44) + "\" y=\"" + SvgNumber(legendY + 32) +
           "\">na p procesorach nie więcej niż p razy</text>\n";
    if (anyShort) {
        svg += "<circle cx=\"" + SvgNumber(f.Left + 368) + "\" cy=\"" + SvgNumber(legendY + 12) +
               "\" r=\"4\" fill=\"#ffffff\" stroke=\"" + ShortColour +
               "\" stroke-width=\"1.5\"/>\n<text x=\"" + SvgNumber(f.Left + 380) + "\" y=\"" +
               SvgNumber(legendY + 16) +
               "\">za krótki przebieg: jego liczby nic nie mówią</text>\n";
    }
    return svg;
}

}  // namespace

std::string ClassChartSvg(const std::vector<NamedRun>& runs, char separator) {
    const ClassFrame frame = ClassFrameOf(runs);
    std::string svg = SvgOpening(ClassFrame::Width, ClassFrame::Height, "sans-serif", 13);
    svg += "<text x=\"12\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Klasa: " +
           Counted(static_cast<int>(runs.size()), "maszyna", "maszyny", "maszyn") +
           ", przyspieszenie wobec liczby procesorów</text>\n";
    svg += ClassAxes(frame, separator);
    svg += ProcessorSteps(frame);
    svg += FilePoints(frame, runs, separator);
    svg += ClassLegend(frame, std::any_of(runs.begin(), runs.end(), [](const NamedRun& named) {
                           return TooShort(named.Run);
                       }));
    return svg + "</svg>\n";
}
