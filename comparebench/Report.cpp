#include "comparebench/Report.h"

#include <cstdio>

std::string Decimal(double value, int decimals, char separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string decimal = text;
    if (const std::size_t point = decimal.find('.'); point != std::string::npos) {
        decimal[point] = separator;
    }
    return decimal;
}

namespace {

std::string RunLine(const char* name, const Summary& summary, char separator) {
    return std::string(name) + "mediana " + Decimal(summary.Median, 3, separator) + " s (" +
           Decimal(summary.Min, 3, separator) + " … " + Decimal(summary.Max, 3, separator) +
           " s), N = " + std::to_string(summary.Count) + "\n";
}

}  // namespace

std::string ReportText(const Options& options, const Figures& figures, char separator) {
    std::string text = "wyrazy " + std::to_string(options.Terms[0]) + " " +
                       std::to_string(options.Terms[1]) + " " + std::to_string(options.Terms[2]) +
                       ", tablice " + std::to_string(options.Sizes[0]) + " " +
                       std::to_string(options.Sizes[1]) +
                       "; procesory logiczne: " + std::to_string(figures.Processors) + "\n";
    text += RunLine("jeden wątek: ", figures.Sequential, separator);
    text += RunLine("pięć wątków: ", figures.Threaded, separator);
    text += "wątki: " + Decimal(figures.Speedup, 2, separator) + " ± " +
            Decimal(figures.SpeedupSpread, 2, separator) + " razy szybciej\n";
    text += "granica maszyny: " + Decimal(figures.Bound, 2, separator) + " razy = min(procesory " +
            std::to_string(figures.Processors) + ", praca " + Decimal(figures.Work, 3, separator) +
            " s / najdłuższe zadanie " + Decimal(figures.LongestTask, 3, separator) + " s)\n";
    text += "sprawność wobec granicy: " + Decimal(100 * figures.Efficiency, 1, separator) + " %\n";
    return text;
}
