#include "comparebench/presenting/Report.h"

#include <algorithm>

#include "comparebench/measuring/TaskNames.h"
#include "comparebench/presenting/Guess.h"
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
    // Below 1 the threads took longer, and the line says so in a word, as the page does.
    std::string line = "wątki: " + Decimal(figures.Speedup, 2, separator) + " razy szybciej" +
                       (figures.Speedup < 1 ? ", czyli wolniej" : "");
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

IntervalWords IntervalWordsOf(const Figures& figures, char separator) {
    const MedianInterval& interval = figures.SpeedupInterval;
    const int pairs = static_cast<int>(figures.PairRatios.size());
    if (pairs == 0) {
        return {};
    }
    const std::string undecided = "nie wiadomo, czy wątki są szybsze, czy wolniejsze";
    if (interval.Confidence <= 0) {
        // One pair's ratio is the whole interval: it covers the median with no certainty.
        int least = 2;
        while (MedianCoverage(least, 1) <= 0) {
            ++least;
        }
        const int aimed = PairsForAimedConfidence();
        return {"jedna para nie daje żadnej pewności: przedział ",
                " to tylko jej własny stosunek (pewność 0 %), więc ",
                undecided + "; jakąkolwiek pewność dają dopiero " +
                    Counted(least, "para", "pary", "par") + " (" +
                    Decimal(100 * MedianCoverage(least, 1), 1, separator) + " %), a " +
                    Counted(aimed, "para", "pary", "par") + " (--runs " + std::to_string(aimed) +
                    ") daje pewność co najmniej " + Decimal(100 * AimedConfidence, 0, separator) +
                    " %"};
    }
    IntervalWords words{"mediana stosunków w parach leży w przedziale ",
                        " z pewnością " + Decimal(100 * interval.Confidence, 1, separator) +
                            " % (" + Counted(pairs, "para", "pary", "par") + "): ",
                        ""};
    switch (figures.SpeedupVerdict) {
        case Verdict::Faster:
            words.Verdict = "wątki są szybsze";
            break;
        case Verdict::Slower:
            words.Verdict = "wątki są wolniejsze";
            break;
        case Verdict::Undecided: {
            words.Verdict = undecided + ", bo przedział obejmuje 1";
            const double median = Summarise(figures.PairRatios).Median;
            const int needed = PairsToDecide(interval, median, pairs);
            if (needed == 0) {
                words.Verdict +=
                    "; mediana stosunków to dokładnie 1, więc z tego rozrzutu nie da się "
                    "przewidzieć, ile par by to rozstrzygnęło";
            } else if (needed <= 100) {
                // A prediction from the spread so far, said as one.
                words.Verdict += "; około " + Counted(needed, "pary", "par", "par") +
                                 " może to rozstrzygnąć (--runs " + std::to_string(needed) + ")";
            } else {
                const double spread = std::max(median - interval.Low, interval.High - median);
                words.Verdict +=
                    "; pary rozrzucają się szeroko wobec tego, jak daleko od 1 "
                    "leży ich mediana (przedział sięga " +
                    Decimal(spread, 2, separator) + " od mediany " + Decimal(median, 2, separator) +
                    ", a ta leży " + Decimal(std::abs(median - 1), 2, separator) +
                    " od 1): przy takim rozrzucie może nie wystarczyć nawet 100 "
                    "par";
            }
            break;
        }
    }
    if (figures.SpeedupVerdict != Verdict::Undecided && interval.Confidence < AimedConfidence) {
        const int needed = PairsForAimedConfidence();
        words.Verdict += " (pewność " + Decimal(100 * AimedConfidence, 0, separator) +
                         " % daje dopiero " + Counted(needed, "para", "pary", "par") + ": --runs " +
                         std::to_string(needed) + ")";
    }
    return words;
}

std::string IntervalText(const Figures& figures, char separator) {
    if (figures.PairRatios.empty()) {
        return {};
    }
    const IntervalWords words = IntervalWordsOf(figures, separator);
    return words.Lead + Decimal(figures.SpeedupInterval.Low, 2, separator) + " … " +
           Decimal(figures.SpeedupInterval.High, 2, separator) + words.Middle + words.Verdict;
}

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

std::string ReportText(const Choices& choices, const Figures& figures, char separator) {
    std::string text = ChoicesText(choices) +
                       "; procesory do użytku: " + std::to_string(figures.Processors) +
                       " (logiczne: " + std::to_string(figures.LogicalProcessors) + ")\n";
    text += RunLine("jeden wątek: ", figures.Sequential, separator);
    text += RunLine("pięć wątków: ", figures.Threaded, separator);
    text += SpeedupLine(figures, separator);
    if (!figures.PairRatios.empty()) {
        text += "pewność: " + IntervalText(figures, separator) + "\n";
    }
    text += "granica maszyny: " + Decimal(figures.Bound, 2, separator) +
            " razy = min(procesory do użytku " + std::to_string(figures.Processors) + ", praca " +
            Duration(figures.Work, separator) + " / najdłuższe zadanie " +
            Duration(figures.LongestTask, separator) + "; " + TaskTimesBasis(figures) + ")\n";
    text += "sprawność wobec granicy: " + Decimal(100 * figures.Efficiency, 1, separator) + " %\n";
    if (figures.Guess) {
        text += GuessSentence(choices, figures, separator) + "\n";
    }
    text += "zadania, mediany czasu i ich części (czas = na procesorze + " +
            std::string(figures.ReadyTimeKnown ? "czekanie na procesor + zablokowane, np. zapis "
                                                 "pliku"
                                               : "czekanie") +
            "):\n";
    for (int k = 1; k <= 5; ++k) {
        const TaskFigures& task = figures.Tasks[static_cast<std::size_t>(k - 1)];
        text += "  " + TaskNameOf(choices, k) + "\n";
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
