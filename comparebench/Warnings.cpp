/*
 * Turns computed figures into warnings, each a kind for programs and a Polish text for readers.
 * WarningsOf tests the speedup against the bound, then the run's length, unequal processor times
 * and other programs' load, and appends in that order; the tests after the first do not depend on
 * it, so one comparison can give several warnings. When the whole interval lies above the bound,
 * OverBound picks one explanation from the processor shares and blocked times. ScalingWarnings
 * does the same for a scan over processor counts. Nothing is measured or changed here.
 */
#include "comparebench/Warnings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "comparebench/TaskNames.h"
#include "reporting/NumberText.h"

namespace {

// The task whose processor time differs the most between the runs, by more than
// UnequalProcessorTime of it, among those long enough for the processor clock to tell.
std::optional<std::size_t> MostUnequalTask(const Figures& figures) {
    // Stays empty when no task passes both tests, which the caller reads as nothing to warn about.
    std::optional<std::size_t> most;
    double largest = UnequalProcessorTime;
    for (std::size_t k = 0; k < figures.Tasks.size(); ++k) {
        const double one = figures.Tasks[k].Sequential.CpuSeconds;
        const double five = figures.Tasks[k].Threaded.CpuSeconds;
        // Short times are mostly clock steps, so a task needs at least 20 ms and at least 20 steps
        // of the clock. With a resolution of 0.015 s the limit is 0.3 s. The test also keeps zero
        // out of the division below.
        if (one < std::max(0.020, 20 * figures.CpuResolutionSeconds)) {
            continue;
        }
        // Relative to the time in one thread and blind to direction: 0.10 s against 0.13 s gives
        // 0.3, and so does 0.10 s against 0.07 s.
        const double difference = std::abs(five - one) / one;
        // Strictly greater, so of two equal differences the earlier task is kept.
        if (difference > largest) {
            largest = difference;
            most = k;
        }
    }
    return most;
}

// The processor time the run's tasks had, against what the processors offered over the
// run: one thread can have at most one processor, five threads all of them.
double ShareOfProcessors(const Figures& figures, bool threaded) {
    double cpu = 0;
    for (const TaskFigures& task : figures.Tasks) {
        cpu += (threaded ? task.Threaded : task.Sequential).CpuSeconds;
    }
    const double seconds = (threaded ? figures.Threaded : figures.Sequential).Median;
    // With a median of 2 s on 4 processors, five threads were offered 8 s, so 6 s of processor
    // time is a share of 0.75. One thread was offered just the 2 s.
    const double offered = threaded ? seconds * figures.Processors : seconds;
    // The tasks' processor times and the run's median are separate figures and their ratio can
    // pass 1, so it is capped to keep the text at 100 % or less. A run without time gives 0
    // instead of a division by zero.
    return offered > 0 ? std::min(cpu / offered, 1.0) : 0;
}

// Takes the one-thread run only. There the tasks' waits follow one another, so their sum is time
// that overlapping them could save.
double BlockedOf(const Figures& figures) {
    double blocked = 0;
    for (const TaskFigures& task : figures.Tasks) {
        blocked += task.Sequential.BlockedSeconds;
    }
    return blocked;
}

// The whole interval above the bound: what was measured to cause it. Other programs on
// the processors: the scheduler shares a processor per thread, not per program, so five
// threads get a larger share of it than one. The result files: only where the tasks'
// blocked time in one thread is large enough to make up the difference.
Warning OverBound(const Figures& figures, char separator) {
    const MedianInterval& interval = figures.SpeedupInterval;
    // Shared by the three outcomes below, which differ in the explanation that follows it. It ends
    // with a space because the explanation is appended directly.
    const std::string opening =
        "zmierzone przyspieszenie " + Decimal(figures.Speedup, 2, separator) +
        " przekracza granicę maszyny " + Decimal(figures.Bound, 2, separator) + " (przedział " +
        Decimal(interval.Low, 2, separator) + " … " + Decimal(interval.High, 2, separator) +
        " leży cały ponad nią): tyle same obliczenia zyskać nie mogą. ";
    // Tested before the files, so a large enough share of other programs is the explanation given
    // even where blocked time would also cover the gap.
    if (figures.Others && figures.Others->Share() >= OthersPresentShare) {
        return {"overBoundShare",
                opening + "Inne programy zajmowały " +
                    Decimal(100 * figures.Others->Share(), 0, separator) +
                    " % czasu procesorów, a system dzieli procesor po równo między wątki, nie "
                    "między programy: jeden wątek był na procesorze przez " +
                    Decimal(100 * ShareOfProcessors(figures, false), 0, separator) +
                    " % swojego czasu, a pięć wątków zajęło " +
                    Decimal(100 * ShareOfProcessors(figures, true), 0, separator) +
                    " % czasu procesorów do użytku. Wątki wzięły więcej procesora innym "
                    "programom: to prawdziwa lekcja o wątkach, ale nie zysk z podziału pracy. "
                    "Na spokojnej maszynie przyspieszenie zmieści się w granicy."};
    }
    const double blocked = BlockedOf(figures);
    // What overlapping the files could save at most: their time in one thread.
    const double gap = figures.Sequential.Median - figures.Bound * figures.Threaded.Median;
    // The gap is how much longer one thread took than the bound can account for. With medians of
    // 10 s and 2 s and a bound of 4 it is 10 - 4 * 2 = 2 s, so 2.5 s of blocked time covers it and
    // 1 s does not. Where the system does not tell ready time, the blocked time is not used as
    // evidence.
    if (figures.ReadyTimeKnown && blocked > 0 && blocked >= gap) {
        return {"overBound",
                opening + "Zadania w jednym wątku były zablokowane łącznie " +
                    Duration(blocked, separator) +
                    " (zapis plików z wynikami, który w jednym wątku czeka na dysk zadanie po "
                    "zadaniu, a w pięciu wątkach nakłada się na siebie). Powtórz pomiar z "
                    "większymi wyborami."};
    }
    // Reached when neither cause is large enough. It has the same kind as the explanation by
    // files, so a reader of kinds alone cannot tell the two apart.
    return {"overBound",
            opening + "Ani inne programy, ani zapis plików (zablokowane " +
                std::string(figures.ReadyTimeKnown ? Duration(blocked, separator)
                                                   : std::string("— ten system tego nie mówi")) +
                ") tego nie tłumaczą: procesory tej maszyny mogą liczyć nierówno szybko. "
                "Powtórz pomiar i porównuj ostrożnie."};
}

}  // namespace

std::vector<Warning> WarningsOf(const Options& options, const Figures& figures, char separator) {
    std::vector<Warning> warnings;
    const MedianInterval& interval = figures.SpeedupInterval;
    const std::string range =
        Decimal(interval.Low, 2, separator) + " … " + Decimal(interval.High, 2, separator);
    // Asks for the interval's low end above the bound, not just the speedup: with a bound of 4, an
    // interval from 4.05 to 4.30 counts and one from 3.80 to 4.30 does not. The 1e-9 keeps a value
    // equal to the bound but for rounding from counting as over it.
    if (!figures.PairRatios.empty() && interval.Low > figures.Bound + 1e-9) {
        warnings.push_back(OverBound(figures, separator));
    } else if (figures.Speedup > figures.Bound + 1e-9 && interval.High >= figures.Bound) {
        // The speedup is over the bound but the interval still reaches it, as with 4.10 in an
        // interval from 3.80 to 4.30 and a bound of 4.
        warnings.push_back({"overBoundNoise",
                            "przyspieszenie " + Decimal(figures.Speedup, 2, separator) +
                                " jest ponad granicą maszyny " +
                                Decimal(figures.Bound, 2, separator) + ", ale przedział " + range +
                                " ją obejmuje: to szum pomiaru, nie zysk. Więcej "
                                "powtórzeń (--runs) zawęzi przedział."});
    }
    // Short by the tasks' own work, too: a machine busy enough to make tiny tasks wait
    // for a processor does not make them worth measuring.
    const bool ownWorkShort = figures.Work > 0 && figures.Work < ShortestTrustedRun &&
                              figures.Sequential.Median >= ShortestTrustedRun;
    // The count keeps a run that was never measured from being called short. ownWorkShort holds
    // only when the median itself is long enough, as with 0.03 s of work in a median of 0.08 s,
    // and the text then gives both times. TooShort finds these runs by the kind "short", so
    // changing that word would bring them back into a class's speedups.
    if (figures.Sequential.Count > 0 &&
        (figures.Sequential.Median < ShortestTrustedRun || ownWorkShort)) {
        warnings.push_back(
            {"short",
             "przebieg jednowątkowy trwa tylko " +
                 (ownWorkShort ? Duration(figures.Work, separator) +
                                     " własnej pracy zadań (z czekaniem na procesor " +
                                     Duration(figures.Sequential.Median, separator) + ")"
                               : Duration(figures.Sequential.Median, separator)) +
                 " (mniej niż " + Duration(ShortestTrustedRun, separator) +
                 "): liczby mierzą bardziej tworzenie wątków i zapis plików niż same zadania. "
                 "Wybierz większe wyrazy, np. 40 40 40 450 450."});
    }
    // MostUnequalTask gives an index from 0, while task names are numbered from 1.
    if (const std::optional<std::size_t> task = MostUnequalTask(figures)) {
        const TaskFigures& times = figures.Tasks[*task];
        warnings.push_back(
            {"unequalProcessors",
             "to samo zadanie (" + TaskNameOf(options, static_cast<int>(*task) + 1) +
                 ") zajęło procesor na " + Duration(times.Sequential.CpuSeconds, separator) +
                 " w jednym wątku, a na " + Duration(times.Threaded.CpuSeconds, separator) +
                 " w pięciu: to te same obliczenia, więc procesory tej maszyny nie liczą równie "
                 "szybko (w maszynie wirtualnej często tak bywa) albo rdzeń dzielił się z innym "
                 "wątkiem. Przyspieszenie miesza wtedy zysk z wątków z różnicą procesorów: "
                 "porównuj je ostrożnie i powtórz pomiar."});
    }
    if (figures.Others && figures.Others->Share() >= BusyShare) {
        warnings.push_back(
            {"busy", "maszyna była zajęta: inne programy zajęły " +
                         Decimal(100 * figures.Others->Share(), 0, separator) +
                         " % czasu procesorów w czasie pomiarów (" +
                         Duration(figures.Others->Seconds, separator) + " z " +
                         Duration(figures.Others->ProcessorSeconds, separator) +
                         "). Zabierały procesory, więc przebiegi są dłuższe i bardziej "
                         "rozrzucone. Zamknij je i powtórz pomiar."});
    }
    return warnings;
}

// Each refused count and each doubtful point gets its own warning, the refused ones first.
std::vector<Warning> ScalingWarnings(const Scaling& scaling, char separator) {
    std::vector<Warning> warnings;
    for (const int processors : scaling.Refused) {
        warnings.push_back(
            {"limitRefused",
             "system nie pozwolił ograniczyć wątków do " + FromProcessors(processors) +
                 ", więc tej liczby nie zmierzono (nie podaję pomiaru na wszystkich procesorach "
                 "jako pomiaru na " +
                 OnProcessors(processors) +
                 "). Na Windows z kilkoma grupami procesorów ograniczenie obejmuje jedną grupę."});
    }
    for (const ScalingPoint& point : scaling.Points) {
        // Tests the slowest pair, so one fast pair is not enough to warn. The 1 % margin lets
        // small excesses pass: for a bound of 2 the minimum must be over 2.02. Points without a
        // measurement are skipped.
        if (point.Measured && point.Measured->Min > point.Predicted.Bound * 1.01) {
            warnings.push_back(
                {"unequalProcessors",
                 "na " + OnProcessors(point.Processors) +
                     " każda para była szybsza, niż pozwala granica (najmniej " +
                     Decimal(point.Measured->Min, 2, separator) + " przy granicy " +
                     Decimal(point.Predicted.Bound, 2, separator) +
                     "): procesory tej maszyny nie są równie szybkie (w maszynie wirtualnej często "
                     "tak bywa) albo maszyna była zajęta. Porównuj te liczby ostrożnie."});
        }
    }
    return warnings;
}
