#include "comparebench/Report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "comparebench/TaskNames.h"

std::string Decimal(double value, int decimals, char separator) {
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, decimals);
    std::string decimal(text.data(), written.ptr);
    if (const std::size_t point = decimal.find('.'); point != std::string::npos) {
        decimal[point] = separator;
    }
    return decimal;
}

std::string OnProcessors(int count) {
    return std::to_string(count) + (count == 1 ? " procesorze" : " procesorach");
}

std::string FromProcessors(int count) {
    return std::to_string(count) + (count == 1 ? " procesora" : " procesorów");
}

std::string Duration(double seconds, char separator) {
    if (seconds == 0) {
        return "0 ms";
    }
    // Rounded to three significant digits first, so that 0.99996 s is "1,00 s", not
    // "1000 ms".
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), seconds,
                                       std::chars_format::scientific, 2);
    double rounded = 0;
    std::from_chars(text.data(), written.ptr, rounded);
    const bool milliseconds = std::abs(rounded) < 1;
    const double value = milliseconds ? rounded * 1000 : rounded;
    const int whole = static_cast<int>(std::floor(std::log10(std::abs(value)) + 1e-9)) + 1;
    return Decimal(value, std::max(3 - whole, 0), separator) + (milliseconds ? " ms" : " s");
}

namespace {

std::string RunLine(const char* name, const Summary& summary, char separator) {
    return std::string(name) + "mediana " + Duration(summary.Median, separator) + " (" +
           Duration(summary.Min, separator) + " … " + Duration(summary.Max, separator) +
           "), N = " + std::to_string(summary.Count) + "\n";
}

std::string SpeedupLine(const Figures& figures, char separator) {
    std::string line = "wątki: " + Decimal(figures.Speedup, 2, separator) + " razy szybciej";
    const std::size_t pairs = figures.PairRatios.size();
    if (pairs > 1) {
        const auto [least, most] =
            std::minmax_element(figures.PairRatios.begin(), figures.PairRatios.end());
        line += " (pary: " + Decimal(*least, 2, separator) + " … " + Decimal(*most, 2, separator) +
                "; szybsze w " + std::to_string(figures.PairsFaster) + " z " +
                std::to_string(pairs) + " par)";
    } else if (pairs == 1) {
        line += std::string(" (jedna para: ") +
                (figures.PairsFaster == 1 ? "szybsze" : "nie szybsze") + ")";
    }
    return line + "\n";
}

}  // namespace

std::string ReportText(const Options& options, const Figures& figures, char separator) {
    std::string text = "wyrazy " + std::to_string(options.Terms[0]) + " " +
                       std::to_string(options.Terms[1]) + " " + std::to_string(options.Terms[2]) +
                       ", tablice " + std::to_string(options.Sizes[0]) + " " +
                       std::to_string(options.Sizes[1]) +
                       "; procesory do użytku: " + std::to_string(figures.Processors) +
                       " (logiczne: " + std::to_string(figures.LogicalProcessors) + ")\n";
    text += RunLine("jeden wątek: ", figures.Sequential, separator);
    text += RunLine("pięć wątków: ", figures.Threaded, separator);
    text += SpeedupLine(figures, separator);
    text += "granica maszyny: " + Decimal(figures.Bound, 2, separator) +
            " razy = min(procesory do użytku " + std::to_string(figures.Processors) + ", praca " +
            Duration(figures.Work, separator) + " / najdłuższe zadanie " +
            Duration(figures.LongestTask, separator) + ")\n";
    text += "sprawność wobec granicy: " + Decimal(100 * figures.Efficiency, 1, separator) + " %\n";
    text +=
        "zadania, mediany (czas; w nawiasie czas na procesorze, reszta to czekanie na "
        "procesor albo na zapis pliku):\n";
    for (int k = 1; k <= 5; ++k) {
        const TaskFigures& task = figures.Tasks[static_cast<std::size_t>(k - 1)];
        text += "  " + TaskNameOf(options, k) + ": jeden wątek " +
                Duration(task.SequentialSeconds, separator) + " (" +
                Duration(task.SequentialCpuSeconds, separator) + "), pięć wątków " +
                Duration(task.ThreadedSeconds, separator) + " (" +
                Duration(task.ThreadedCpuSeconds, separator) + ")\n";
    }
    for (const std::string& warning : figures.Warnings) {
        text += "\nUwaga: " + warning + "\n";
    }
    return text;
}
