#include "comparebench/Report.h"

#include <algorithm>

#include "comparebench/TaskNames.h"
#include "reporting/NumberText.h"

namespace {

// A resolution of processor time this coarse (Windows' clock tick) is said beside it.
constexpr double CoarseCpuResolution = 1e-4;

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

// "350 ms = na procesorze 340 ms + czeka na procesor 2,00 ms + zablokowane 8,00 ms"
std::string TaskTimesText(const TaskTimes& times, const Figures& figures, char separator) {
    std::string text = Duration(times.Seconds, separator) + " = na procesorze " +
                       Duration(times.CpuSeconds, separator);
    // A processor time counted in clock ticks is off by up to one.
    if (figures.CpuResolutionSeconds >= CoarseCpuResolution) {
        text += " ± " + Duration(figures.CpuResolutionSeconds, separator);
    }
    if (figures.ReadyTimeKnown) {
        text += " + czeka na procesor " + Duration(times.ReadySeconds, separator) +
                " + zablokowane " + Duration(times.BlockedSeconds, separator) +
                " (przełączenia: " + Decimal(times.InvoluntarySwitches, 0, separator) +
                " wymuszone, " + Decimal(times.VoluntarySwitches, 0, separator) + " dobrowolne)";
    } else {
        text += " + czeka " + Duration(std::max(times.Seconds - times.CpuSeconds, 0.0), separator);
    }
    if (times.Seconds < figures.CpuResolutionSeconds) {
        text += "; krótsze niż rozdzielczość czasu procesora (" +
                Duration(figures.CpuResolutionSeconds, separator) +
                "), więc ten podział jest "
                "niepewny";
    }
    return text;
}

}  // namespace

std::string ReportText(const Options& options, const Figures& figures, char separator) {
    std::string text = ChoicesText(options) +
                       "; procesory do użytku: " + std::to_string(figures.Processors) +
                       " (logiczne: " + std::to_string(figures.LogicalProcessors) + ")\n";
    text += RunLine("jeden wątek: ", figures.Sequential, separator);
    text += RunLine("pięć wątków: ", figures.Threaded, separator);
    text += SpeedupLine(figures, separator);
    text += "granica maszyny: " + Decimal(figures.Bound, 2, separator) +
            " razy = min(procesory do użytku " + std::to_string(figures.Processors) + ", praca " +
            Duration(figures.Work, separator) + " / najdłuższe zadanie " +
            Duration(figures.LongestTask, separator) +
            "; czasy zadań: mediany przebiegów jednowątkowych)\n";
    text += "sprawność wobec granicy: " + Decimal(100 * figures.Efficiency, 1, separator) + " %\n";
    text += "zadania, mediany czasu i ich części (czas = na procesorze + " +
            std::string(figures.ReadyTimeKnown ? "czekanie na procesor + zablokowane, np. zapis "
                                                 "pliku"
                                               : "czekanie") +
            "):\n";
    for (int k = 1; k <= 5; ++k) {
        const TaskFigures& task = figures.Tasks[static_cast<std::size_t>(k - 1)];
        text += "  " + TaskNameOf(options, k) + "\n";
        text += "    jeden wątek: " + TaskTimesText(task.Sequential, figures, separator) + "\n";
        text += "    pięć wątków: " + TaskTimesText(task.Threaded, figures, separator) + "\n";
    }
    if (!figures.ReadyTimeKnown) {
        text +=
            "  (ten system nie mówi, ile z czekania wątek był gotowy, a ile zablokowany: "
            "powiedziałby to dopiero ślad zdarzeń systemu)\n";
    }
    for (const Warning& warning : figures.Warnings) {
        text += "\nUwaga: " + warning.Text + "\n";
    }
    return text;
}
