/*
 * Turns measured figures into Polish sentences and, from them, into the plain-text report.
 * ReportText puts a short summary first and the details after it. Both use sentence builders that
 * the web page uses too, so a verdict reads alike in both places. The builders choose their words
 * by how many pairs there are, whether a verdict was reached and how certain the interval is. They
 * share no state: what they need comes in through the figures and the separator, and an empty
 * string means there is nothing to say.
 */
#include "comparebench/presenting/Report.h"

#include <algorithm>
#include <cmath>

#include "comparebench/figures/Warnings.h"
#include "comparebench/measuring/TaskNames.h"
#include "comparebench/presenting/Guess.h"
#include "reporting/NumberText.h"
#include "reporting/Paragraphs.h"

namespace {

// A resolution of processor time this coarse (Windows' clock tick) is said beside it.
constexpr double CoarseCpuResolution = 1e-4;

// The forms go in the order one, a few, many, as Polish counting needs: 1 para, 3 pary, 6 par.
std::string PairsCounted(int pairs) {
    return Counted(pairs, "para", "pary", "par");
}

// The share is a fraction of one, so 0.969 with a comma as separator becomes 96,9 %.
std::string Percent(double share, char separator) {
    return Decimal(100 * share, 1, separator) + " %";
}

// Few pairs: what they can give at most, and how many decide.
std::string TooFewPairs(int pairs, char separator) {
    // Callers let at least one pair through. One pair has a sentence of its own, since its
    // certainty is 0 %. For more, the verb follows the count, as Polish asks: 2 pary dają, but 5
    // par daje. The text then names two goals: the count that may decide and the count for the
    // aimed confidence.
    const int deciding = PairsForDecidingConfidence();
    const int aimed = PairsForAimedConfidence();
    const std::string opening = pairs == 1
                                    ? "jedna para nie daje żadnej pewności (0 %)"
                                    : "tak mało par nie rozstrzyga: " + PairsCounted(pairs) +
                                          (pairs < 5 ? " dają" : " daje") + " pewność najwyżej " +
                                          Percent(MedianCoverage(pairs, 1), separator);
    return opening + ", a rozstrzygać może dopiero " + PairsCounted(deciding) + " (" +
           Percent(MedianCoverage(deciding, 1), separator) + "); pewność " +
           Decimal(100 * AimedConfidence, 0, separator) + " % daje " + PairsCounted(aimed) +
           " (--runs " + std::to_string(aimed) + ")";
}

// The interval holds 1: how many pairs might decide, from the spread so far.
std::string OpenInterval(const Figures& figures, char separator) {
    const MedianInterval& interval = figures.SpeedupInterval;
    const int pairs = static_cast<int>(figures.PairRatios.size());
    std::string text = "nie wiadomo, czy wątki są szybsze, czy wolniejsze, bo przedział obejmuje 1";
    const double median = Summarise(figures.PairRatios).Median;
    // Zero from PairsToDecide stands for a median of exactly 1, which gives no distance from 1 to
    // build a prediction on. It has to be caught before the comparison with 100 below, which it
    // would pass and print as a need for 0 pairs.
    const int needed = PairsToDecide(interval, median, pairs);
    if (needed == 0) {
        return text +
               "; mediana stosunków to dokładnie 1, więc z tego rozrzutu nie da się "
               "przewidzieć, ile par by to rozstrzygnęło";
    }
    if (needed <= 100) {
        // A prediction from the spread so far, said as one.
        return text + "; około " + Counted(needed, "pary", "par", "par") +
               " może to rozstrzygnąć (--runs " + std::to_string(needed) + ")";
    }
    // The longer arm of the interval is the spread shown. With a median of 1.05 between 0.90 and
    // 1.30 the arms are 0.15 and 0.25, so the text says the pairs reach 0,25 from the median while
    // the median lies 0,05 from 1.
    const double spread = std::max(median - interval.Low, interval.High - median);
    return text +
           "; pary rozrzucają się szeroko wobec tego, jak daleko od 1 leży ich mediana "
           "(przedział sięga " +
           Decimal(spread, 2, separator) + " od mediany " + Decimal(median, 2, separator) +
           ", a ta leży " + Decimal(std::abs(median - 1), 2, separator) +
           " od 1): przy takim rozrzucie może nie wystarczyć nawet 100 par";
}

// The verdict alone, without its certainty.
std::string VerdictOnly(const Figures& figures, char separator) {
    const MedianInterval& interval = figures.SpeedupInterval;
    const int pairs = static_cast<int>(figures.PairRatios.size());
    switch (figures.SpeedupVerdict) {
        case Verdict::Faster:
            return "wątki są szybsze";
        case Verdict::Slower:
            return "wątki są wolniejsze";
        case Verdict::Undecided:
            break;
    }
    // Undecided has two reasons, and the lack of pairs is tested first: OpenInterval states that
    // the interval holds 1, which too few pairs alone do not imply.
    if (interval.Confidence < DecidingConfidence) {
        return TooFewPairs(pairs, separator);
    }
    return OpenInterval(figures, separator);
}

}  // namespace

int SpeedupDecimals(const Figures& figures) {
    const double speedup = figures.Speedup;
    if (Decimal(speedup, 2, '.') != "1.00" || figures.SpeedupVerdict == Verdict::Undecided) {
        return 2;
    }
    int decimals = 3;
    // Adds decimals until the figure no longer reads as 1, up to six: 1.004 stops at 3, while
    // 1.00004 goes through 1.000 and 1.0000 and stops at 5. A slower 0.996, which two decimals
    // round to 1.00, stops at 3.
    while (decimals < 6 && (Decimal(speedup, decimals, '.') == "1." + std::string(decimals, '0'))) {
        ++decimals;
    }
    return decimals;
}

std::string SpeedupWords(const Figures& figures, char separator) {
    const int decimals = SpeedupDecimals(figures);
    const std::string shown = Decimal(figures.Speedup, decimals, separator);
    // True for an undecided figure that two decimals round to 1, and for a decided one that still
    // reads 1.000000 at six decimals. Past this return the shown figure differs from 1, so the
    // word for slower cannot contradict it.
    if (Decimal(figures.Speedup, decimals, '.') == "1." + std::string(decimals, '0')) {
        return "tyle samo (" + shown + " razy)";
    }
    // Below 1 the threads took longer: said in a word a student does not have to work out.
    return shown + " razy szybciej" + (figures.Speedup < 1 ? ", czyli wolniej" : "");
}

std::string VerdictSentence(const Figures& figures, char separator) {
    const int pairs = static_cast<int>(figures.PairRatios.size());
    if (pairs == 0) {
        return {};
    }
    if (figures.SpeedupVerdict != Verdict::Undecided) {
        return VerdictOnly(figures, separator) + ", z pewnością " +
               Percent(figures.SpeedupInterval.Confidence, separator) + " (" + PairsCounted(pairs) +
               ")";
    }
    // TooFewPairs names the certainty itself, so it is returned bare, while the sentence on an
    // open interval gets the confidence and the count of pairs added in brackets.
    if (figures.SpeedupInterval.Confidence < DecidingConfidence) {
        return TooFewPairs(pairs, separator);
    }
    return OpenInterval(figures, separator) + " (pewność " +
           Percent(figures.SpeedupInterval.Confidence, separator) + ", " + PairsCounted(pairs) +
           ")";
}

IntervalWords IntervalWordsOf(const Figures& figures, char separator) {
    const MedianInterval& interval = figures.SpeedupInterval;
    const int pairs = static_cast<int>(figures.PairRatios.size());
    if (pairs == 0) {
        return {};
    }
    if (interval.Confidence <= 0) {
        // One pair's ratio is the whole interval: it covers the median with no certainty.
        return {std::string(PairRatioMeaning) + "; przedział ",
                " to tylko stosunek jednej pary, więc ", VerdictOnly(figures, separator)};
    }
    // Lead ends with a space and Middle starts with one, so whoever puts the two ends of the
    // interval between them adds no spaces.
    IntervalWords words{
        std::string(PairRatioMeaning) + "; mediana tych stosunków leży w przedziale ",
        " z pewnością " + Percent(interval.Confidence, separator) + " (" + PairsCounted(pairs) +
            "): ",
        VerdictOnly(figures, separator)};
    // The hint on more runs is added to a decided verdict only: the undecided texts bring their
    // own count of pairs where one can be given.
    if (figures.SpeedupVerdict != Verdict::Undecided && interval.Confidence < AimedConfidence) {
        const int needed = PairsForAimedConfidence();
        words.Verdict += " (pewność " + Decimal(100 * AimedConfidence, 0, separator) + " % daje " +
                         PairsCounted(needed) + ": --runs " + std::to_string(needed) + ")";
    }
    return words;
}

std::string IntervalText(const Figures& figures, char separator) {
    // Stops before the numbers are formatted: IntervalWordsOf would return three empty parts, but
    // the two ends would still be printed around the ellipsis.
    if (figures.PairRatios.empty()) {
        return {};
    }
    const IntervalWords words = IntervalWordsOf(figures, separator);
    return words.Lead + Decimal(figures.SpeedupInterval.Low, 2, separator) + " … " +
           Decimal(figures.SpeedupInterval.High, 2, separator) + words.Middle + words.Verdict;
}

std::string OverBoundMark(const Figures& figures, char separator) {
    // The cause alone decides whether there is a mark; callers test the result for being empty
    // before they print a star. Headline on the page swaps the first letter for a capital by
    // cutting one byte, so the text must keep starting with a one-byte letter.
    const std::string cause = OverBoundCause(figures);
    if (cause.empty()) {
        return {};
    }
    return "ponad granicę maszyny " + Decimal(figures.Bound, 2, separator) + " razy: " + cause;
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

// "350 ms = na procesorze 340 ms + czeka na procesor 2,00 ms + zablokowane 8,00 ms"; a
// task shorter than the processor clock's resolution marked with "*", said once below.
std::string TaskTimesText(const TaskTimes& times, const Figures& figures, char separator) {
    std::string text = Duration(times.Seconds, separator) + " = na procesorze " +
                       Duration(times.CpuSeconds, separator);
    if (figures.ReadyTimeKnown) {
        text += " + czeka na procesor " + Duration(times.ReadySeconds, separator) +
                " + zablokowane " + Duration(times.BlockedSeconds, separator) +
                " (przełączenia: " + Decimal(times.InvoluntarySwitches, 0, separator) +
                " wymuszone, " + Decimal(times.VoluntarySwitches, 0, separator) + " dobrowolne)";
    } else {
        // Wall and processor time are separate figures and may cross by a little: 1.0 ms of wall
        // time with 1.2 ms on the processor would give a wait of -0.2 ms, so the result is held at
        // zero.
        text += " + czeka " + Duration(std::max(times.Seconds - times.CpuSeconds, 0.0), separator);
    }
    // The star and AnyShorterThanResolution, which decides on the footnote, must keep the same
    // strict comparison, or a star could stand without its explanation.
    if (times.Seconds < figures.CpuResolutionSeconds) {
        text += " *";
    }
    return text;
}

bool AnyShorterThanResolution(const Figures& figures) {
    return std::any_of(figures.Tasks.begin(), figures.Tasks.end(), [&](const TaskFigures& task) {
        return task.Sequential.Seconds < figures.CpuResolutionSeconds ||
               task.Threaded.Seconds < figures.CpuResolutionSeconds;
    });
}

// The first sentence of a warning, for the summary.
std::string FirstSentence(const std::string& text) {
    // Keeps the full stop and drops what follows, so "Raz. Dwa." gives "Raz."; a text of one
    // sentence comes back whole. SummaryText compares the lengths to learn whether something was
    // cut off.
    const std::size_t end = text.find(". ");
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

std::string SummaryText(const Figures& figures, char separator, std::size_t width) {
    const std::string mark = OverBoundMark(figures, separator);
    std::string text =
        Wrapped("Wynik: pięć wątków " + SpeedupWords(figures, separator) +
                    (mark.empty() ? "" : "*") + " niż jeden wątek" +
                    (figures.PairRatios.empty() ? std::string(".")
                                                : "; " + VerdictSentence(figures, separator) + "."),
                width);
    if (!mark.empty()) {
        const bool warned =
            std::any_of(figures.Warnings.begin(), figures.Warnings.end(),
                        [](const Warning& w) { return w.Kind.starts_with("overBound"); });
        text += Wrapped("* " + mark + (warned ? " (zob. uwagę niżej)." : "."), width);
    }
    text += Wrapped("Granica maszyny: " + Decimal(figures.Bound, 2, separator) +
                        " razy; sprawność wobec niej: " +
                        Decimal(100 * figures.Efficiency, 1, separator) + " %.",
                    width);
    // The warning that matters most: the first, which the over-bound one is where there
    // is one; where the mark above points to that, the next.
    const auto first = std::find_if(
        figures.Warnings.begin(), figures.Warnings.end(),
        [&mark](const Warning& w) { return mark.empty() || !w.Kind.starts_with("overBound"); });
    // With a mark shown and no warning besides the over-bound one, nothing is found here and the
    // summary adds no second remark. The pointer to more below needs a cut sentence or a second
    // warning.
    if (first != figures.Warnings.end()) {
        const std::string sentence = FirstSentence(first->Text);
        text += Wrapped("Uwaga: " + sentence +
                            (sentence.size() < first->Text.size() || figures.Warnings.size() > 1
                                 ? " Więcej niżej."
                                 : ""),
                        width);
    }
    return text;
}

}  // namespace

std::string ReportText(const Choices& choices, const Figures& figures, char separator,
                       int columns) {
    // At least 20 columns, also because a negative number turned into an unsigned width would
    // become a huge one.
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 20));
    std::string text = SummaryText(figures, separator, width);
    text += "\nSzczegóły\n";
    text += Wrapped(ChoicesText(choices) +
                        "; procesory do użytku: " + std::to_string(figures.Processors) +
                        " (logiczne: " + std::to_string(figures.LogicalProcessors) + ")",
                    width);
    const std::pair<const char*, const Summary*> runs[] = {{"jeden wątek: ", &figures.Sequential},
                                                           {"pięć wątków: ", &figures.Threaded}};
    for (const auto& [name, summary] : runs) {
        text += Wrapped(std::string(name) + "mediana " + Duration(summary->Median, separator) +
                            " (" + Duration(summary->Min, separator) + " … " +
                            Duration(summary->Max, separator) + "), " +
                            Counted(summary->Count, "powtórzenie", "powtórzenia", "powtórzeń"),
                        width);
    }
    // One pair has no range, so its sentence says just whether the threads were faster; without
    // pairs this and the certainty are left out. The first branch may dereference what
    // minmax_element returns because the list is not empty there.
    const std::size_t pairs = figures.PairRatios.size();
    if (pairs > 1) {
        const auto [least, most] =
            std::minmax_element(figures.PairRatios.begin(), figures.PairRatios.end());
        text += Wrapped("pary: stosunki od " + Decimal(*least, 2, separator) + " do " +
                            Decimal(*most, 2, separator) + " razy; pięć wątków szybsze w " +
                            std::to_string(figures.PairsFaster) + " z " +
                            Counted(static_cast<int>(pairs), "pary", "par", "par"),
                        width);
    } else if (pairs == 1) {
        text += Wrapped(std::string("jedna para: pięć wątków ") +
                            (figures.PairsFaster == 1 ? "szybsze" : "nie szybsze"),
                        width);
    }
    if (pairs > 0) {
        text += Wrapped("pewność: " + IntervalText(figures, separator), width);
    }
    // An example of the rule in this sentence: 4 processors, 900 ms of work and a longest task of
    // 300 ms give 4 and 900 / 300 = 3, so the bound is 3,00.
    text += Wrapped(
        "granica maszyny: " + Decimal(figures.Bound, 2, separator) +
            " razy = mniejsza z liczb: procesory do użytku " + std::to_string(figures.Processors) +
            " oraz praca " + Duration(figures.Work, separator) + " / najdłuższe zadanie " +
            Duration(figures.LongestTask, separator) + " (" + TaskTimesBasis(figures) + ")",
        width);
    text += Wrapped("sprawność wobec granicy: " + Decimal(100 * figures.Efficiency, 1, separator) +
                        " % (przyspieszenie podzielone przez granicę)",
                    width);
    if (figures.Guess) {
        text += Wrapped(GuessSentence(choices, figures, separator), width);
    }
    text += Wrapped("zadania, mediany czasu i ich części (czas = na procesorze + " +
                        std::string(figures.ReadyTimeKnown
                                        ? "czekanie na procesor + zablokowane, np. zapis pliku"
                                        : "czekanie") +
                        "):",
                    width);
    // A processor time counted in clock ticks is off by up to one: said once, not on
    // every row.
    if (figures.CpuResolutionSeconds >= CoarseCpuResolution) {
        // The limit of 1e-4 s is 0.1 ms: a clock stepping by 10 ms gets this line, one stepping by
        // a microsecond does not.
        text +=
            Wrapped("(czas na procesorze ± " + Duration(figures.CpuResolutionSeconds, separator) +
                        ": ten system liczy go w takich krokach)",
                    width, "  ", "    ");
    }
    for (int k = 1; k <= 5; ++k) {
        const TaskFigures& task = figures.Tasks[static_cast<std::size_t>(k - 1)];
        text += Wrapped(TaskNameOf(choices, k), width, "  ", "    ");
        text += Wrapped("jeden wątek: " + TaskTimesText(task.Sequential, figures, separator), width,
                        "    ", "      ");
        text += Wrapped("pięć wątków: " + TaskTimesText(task.Threaded, figures, separator), width,
                        "    ", "      ");
    }
    if (AnyShorterThanResolution(figures)) {
        text += Wrapped("* krótsze niż rozdzielczość czasu procesora (" +
                            Duration(figures.CpuResolutionSeconds, separator) +
                            "), więc podział tych czasów jest niepewny",
                        width, "  ", "    ");
    }
    if (!figures.ReadyTimeKnown) {
        text += Wrapped(
            "(ten system nie mówi, ile z czekania wątek był gotowy, a ile zablokowany: "
            "powiedziałby to dopiero ślad zdarzeń systemu)",
            width, "  ", "    ");
    }
    for (const Warning& warning : figures.Warnings) {
        text += "\n" + Wrapped("Uwaga: " + warning.Text, width);
    }
    return text;
}
