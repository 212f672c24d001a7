/*
 * Puts finished figures into the Polish text report. ReportText sets the order, from the choices
 * and both runs through the speedup and the machine's limit to the five tasks and the warnings,
 * and the helpers each supply a line or part of one. The figures arrive computed; only the advice
 * on how many pairs to run is worked out here. The decimal separator is handed down through the
 * calls, so the whole report uses the same one.
 */
#include "comparebench/Report.h"

#include <algorithm>

#include "comparebench/Guess.h"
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
        // Read only with two pairs or more: a range of one says nothing, and for an empty list the
        // iterators would point at no element. A single pair gets a plain "faster" or "not faster"
        // below.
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

// "1 para", "3 pary", "5 par", "22 pary".
std::string PairsCounted(int count) {
    // The Polish plural goes by the last digit, except for 12 to 14: 22 ends in 2 and takes
    // "pary", 12 is an exception and takes "par". Only 1 itself is "para", so 21 takes "par".
    const int last = count % 10;
    const int lastTwo = count % 100;
    return std::to_string(count) + (count == 1 ? " para"
                                    : last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14)
                                        ? " pary"
                                        : " par");
}

}  // namespace

// Says in words what the pairs prove: the interval, its confidence, the verdict and, where it
// helps, how many pairs to run next. Without pairs there is no interval and the text is empty.
std::string IntervalText(const Figures& figures, char separator) {
    const MedianInterval& interval = figures.SpeedupInterval;
    const int pairs = static_cast<int>(figures.PairRatios.size());
    if (pairs == 0) {
        return {};
    }
    std::string text =
        "mediana stosunków w parach leży w przedziale " + Decimal(interval.Low, 2, separator) +
        " … " + Decimal(interval.High, 2, separator) + " z pewnością " +
        Decimal(100 * interval.Confidence, 1, separator) + " % (" + PairsCounted(pairs) + "): ";
    switch (figures.SpeedupVerdict) {
        case Verdict::Faster:
            text += "wątki są szybsze";
            break;
        case Verdict::Slower:
            text += "wątki są wolniejsze";
            break;
        case Verdict::Undecided: {
            text += "nie wiadomo, czy wątki są szybsze, bo przedział obejmuje 1";
            // 0 stands for "no number of pairs will do". The limit of 100 is the most that --runs
            // accepts, so an answer of 40 becomes the advice "--runs 40", while 240 only yields
            // the remark that even 100 would not settle it.
            const int needed = PairsToDecide(interval, Summarise(figures.PairRatios).Median, pairs);
            if (needed == 0) {
                text += "; żadna liczba par tego nie rozstrzygnie";
            } else if (needed <= 100) {
                text += "; rozstrzygnie to około " + std::to_string(needed) + " par (--runs " +
                        std::to_string(needed) + ")";
            } else {
                text += "; różnica jest tak mała, że nie rozstrzygnie jej nawet 100 par";
            }
            break;
        }
    }
    // Too few pairs can't reach the aimed confidence even when the verdict is clear. An undecided
    // verdict is left out because it has just given its own advice, and two different numbers for
    // --runs would confuse.
    if (figures.SpeedupVerdict != Verdict::Undecided && interval.Confidence < AimedConfidence) {
        const int needed = PairsForAimedConfidence();
        text += " (pewność " + Decimal(100 * AimedConfidence, 0, separator) + " % daje dopiero " +
                std::to_string(needed) + " par: --runs " + std::to_string(needed) + ")";
    }
    return text;
}

// Tells the reader which times the machine's limit rests on. Time spent waiting for a processor is
// left out only where the system reports it; elsewhere other programs' load is part of the
// figures, and the text admits it.
std::string TaskTimesBasis(const Figures& figures) {
    return figures.ReadyTimeKnown
               ? "czasy zadań: ich własny czas, na procesorze + zablokowane, bez czekania na "
                 "procesor zajęty przez inne programy; mediany przebiegów jednowątkowych"
               : "czasy zadań: czas od początku do końca, mediany przebiegów jednowątkowych; "
                 "ten system nie oddziela czekania na procesor, więc mieści się w nich także "
                 "czas, który zabrały inne programy";
}

namespace {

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
        // A processor time counted in ticks can exceed the elapsed time: 10 ms elapsed with one
        // tick of 15 ms would give a wait of -5 ms, so the difference stops at 0.
        text += " + czeka " + Duration(std::max(times.Seconds - times.CpuSeconds, 0.0), separator);
    }
    // A task of 5 ms on a clock of 15 ms is counted as no ticks or as a whole one, so its split
    // says little.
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
    if (!figures.PairRatios.empty()) {
        text += "pewność: " + IntervalText(figures, separator) + "\n";
    }
    // The limit is shown with its parts so that it can be checked by hand: work of 1.4 s with a
    // longest task of 0.7 s allows 2.00 on four processors, but one processor allows 1.00.
    text += "granica maszyny: " + Decimal(figures.Bound, 2, separator) +
            " razy = min(procesory do użytku " + std::to_string(figures.Processors) + ", praca " +
            Duration(figures.Work, separator) + " / najdłuższe zadanie " +
            Duration(figures.LongestTask, separator) + "; " + TaskTimesBasis(figures) + ")\n";
    // Efficiency is a fraction: 0.94 is printed as 94,0 %.
    text += "sprawność wobec granicy: " + Decimal(100 * figures.Efficiency, 1, separator) + " %\n";
    if (figures.Guess) {
        text += GuessSentence(options, figures, separator) + "\n";
    }
    // This heading names the parts that TaskTimesText prints below. Both choose by ReadyTimeKnown,
    // so a change to one needs the same change in the other.
    text += "zadania, mediany czasu i ich części (czas = na procesorze + " +
            std::string(figures.ReadyTimeKnown ? "czekanie na procesor + zablokowane, np. zapis "
                                                 "pliku"
                                               : "czekanie") +
            "):\n";
    // k is the task's number as the user sees it, from 1; the figures are stored from 0.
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
    // Each warning brings its own blank line, so a report without warnings ends right after the
    // tasks.
    for (const Warning& warning : figures.Warnings) {
        text += "\nUwaga: " + warning.Text + "\n";
    }
    return text;
}
