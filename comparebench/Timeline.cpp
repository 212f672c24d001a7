#include "comparebench/Timeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "comparebench/Json.h"
#include "comparebench/Report.h"

namespace {

constexpr double Width = 960;
constexpr double Left = 190;  // room for the rows' names
constexpr double Right = 40;
constexpr double Row = 26;
constexpr double Bar = 18;
constexpr double SectionTitle = 30;
constexpr double Top = 46;

// Colours of processors 0, 1, 2 ..., told apart also in grey; a task whose processor is
// not known is grey.
constexpr std::array<const char*, 8> Palette{"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728",
                                             "#9467bd", "#8c564b", "#e377c2", "#17becf"};

const char* ColourOf(int processor) {
    return processor < 0 ? "#999999"
                         : Palette[static_cast<std::size_t>(processor) % Palette.size()];
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    }
    return escaped;
}

// A step of 1, 2 or 5 times a power of ten that gives about six ticks.
double TickStep(double span) {
    const double rough = span / 6;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= rough) {
            return step * power;
        }
    }
    return 10 * power;
}

}  // namespace

std::string TimelineSvg(const Options& options, const Comparison& comparison,
                        const Figures& figures, char separator) {
    struct Section {
        const char* title;
        const Repetition& repetition;
    };
    const std::array<Section, 2> sections{
        Section{"jeden wątek (jak solobench)",
                comparison.Sequential[MedianRepetition(comparison.Sequential)]},
        Section{"pięć wątków puszczonych razem (jak multibench)",
                comparison.Threaded[MedianRepetition(comparison.Threaded)]}};

    double longest = 0;
    int highestProcessor = -1;
    for (const Section& section : sections) {
        longest = std::max(longest, section.repetition.Seconds);
        for (const TaskSpan& task : section.repetition.Tasks) {
            longest = std::max(longest, task.End);
            highestProcessor = std::max({highestProcessor, task.StartProcessor, task.EndProcessor});
        }
    }
    longest = std::max(longest, 1e-6);
    const double scale = (Width - Left - Right) / longest;
    const double sectionHeight = SectionTitle + 5 * Row + 14;
    const double axisY = Top + 2 * sectionHeight;
    const double height = axisY + 70;
    const auto x = [scale](double seconds) { return Number(Left + seconds * scale); };

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        Number(Width) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(Width) +
        " " + Number(height) +
        "\" font-family=\"sans-serif\" font-size=\"13\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"12\" y=\"24\" font-size=\"16\" font-weight=\"bold\">" +
           Escaped("Zadania na procesorach: wyrazy " + std::to_string(options.Terms[0]) + " " +
                   std::to_string(options.Terms[1]) + " " + std::to_string(options.Terms[2]) +
                   ", tablice " + std::to_string(options.Sizes[0]) + " " +
                   std::to_string(options.Sizes[1]) + "; wątki " +
                   Decimal(figures.Speedup, 2, separator) + " razy szybciej") +
           "</text>\n";

    for (std::size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        const double y0 = Top + static_cast<double>(s) * sectionHeight;
        svg += "<g class=\"run\">\n<text x=\"12\" y=\"" + Number(y0 + 18) +
               "\" font-weight=\"bold\">" + Escaped(section.title) + ": " +
               Decimal(section.repetition.Seconds, 3, separator) + " s (mediana)</text>\n";
        for (int k = 0; k < 5; ++k) {
            const TaskSpan& task = section.repetition.Tasks[static_cast<std::size_t>(k)];
            const double rowY = y0 + SectionTitle + k * Row;
            const std::string name =
                TaskName(k + 1, options.Terms[static_cast<std::size_t>(std::min(k, 2))],
                         options.Sizes[static_cast<std::size_t>(std::max(k - 3, 0))]);
            svg += "<text x=\"12\" y=\"" + Number(rowY + Bar - 4) + "\">" + Escaped(name) +
                   "</text>\n";
            const double barWidth = std::max((task.End - task.Start) * scale, 1.0);
            svg += "<rect class=\"task\" data-task=\"" + std::to_string(k + 1) + "\" x=\"" +
                   x(task.Start) + "\" y=\"" + Number(rowY) + "\" width=\"" + Number(barWidth) +
                   "\" height=\"" + Number(Bar) + "\" fill=\"" + ColourOf(task.StartProcessor) +
                   "\"><title>" + Escaped(name) + ": " + Decimal(task.Start, 3, separator) + " … " +
                   Decimal(task.End, 3, separator) + " s, procesor " +
                   std::to_string(task.StartProcessor) +
                   (task.EndProcessor != task.StartProcessor
                        ? " → " + std::to_string(task.EndProcessor)
                        : std::string()) +
                   "</title></rect>\n";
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
        svg += "<line class=\"elapsed\" x1=\"" + x(section.repetition.Seconds) + "\" y1=\"" +
               Number(endY0) + "\" x2=\"" + x(section.repetition.Seconds) + "\" y2=\"" +
               Number(endY1) +
               "\" stroke=\"#000000\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>\n";
        svg += "<text x=\"" + x(section.repetition.Seconds) + "\" y=\"" + Number(endY1 + 12) +
               "\" text-anchor=\"end\" font-size=\"11\">koniec: " +
               Decimal(section.repetition.Seconds, 3, separator) + " s</text>\n</g>\n";
    }

    // The common time axis, in seconds.
    svg += "<line x1=\"" + Number(Left) + "\" y1=\"" + Number(axisY) + "\" x2=\"" +
           Number(Width - Right) + "\" y2=\"" + Number(axisY) + "\" stroke=\"#000000\"/>\n";
    const double step = TickStep(longest);
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    for (double t = 0; t <= longest + step * 1e-9; t += step) {
        svg += "<line x1=\"" + x(t) + "\" y1=\"" + Number(axisY) + "\" x2=\"" + x(t) + "\" y2=\"" +
               Number(axisY + 5) + "\" stroke=\"#000000\"/>\n<text x=\"" + x(t) + "\" y=\"" +
               Number(axisY + 18) + "\" text-anchor=\"middle\">" + Decimal(t, decimals, separator) +
               "</text>\n";
    }
    svg += "<text x=\"" + Number(Width - Right) + "\" y=\"" + Number(axisY + 34) +
           "\" text-anchor=\"end\">czas od początku przebiegu [s]</text>\n";

    // The legend: one colour for each processor that ran a task.
    double legendX = 12;
    const double legendY = axisY + 50;
    for (int processor = highestProcessor < 0 ? -1 : 0; processor <= highestProcessor;
         ++processor) {
        svg += "<rect class=\"legend\" x=\"" + Number(legendX) + "\" y=\"" + Number(legendY - 11) +
               "\" width=\"14\" height=\"14\" fill=\"" + ColourOf(processor) + "\"/>\n<text x=\"" +
               Number(legendX + 20) + "\" y=\"" + Number(legendY) + "\">" +
               (processor < 0 ? std::string("procesor nieznany")
                              : "procesor " + std::to_string(processor)) +
               "</text>\n";
        legendX += 120;
    }
    svg += "<text x=\"" + Number(legendX + 10) + "\" y=\"" + Number(legendY) +
           "\" font-size=\"11\">dolna połowa paska w innym kolorze: zadanie skończyło się na "
           "innym procesorze</text>\n";
    svg += "</svg>\n";
    return svg;
}
