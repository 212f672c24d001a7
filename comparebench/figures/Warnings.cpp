#include "comparebench/figures/Warnings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "comparebench/measuring/TaskNames.h"
#include "reporting/NumberText.h"

namespace {

// The task whose processor time differs the most between the runs, by more than
// UnequalProcessorTime of it, among those long enough for the processor clock to tell.
std::optional<std::size_t> MostUnequalTask(const Figures& figures) {
    std::optional<std::size_t> most;
    double largest = UnequalProcessorTime;
    for (std::size_t k = 0; k < figures.Tasks.size(); ++k) {
        const double one = figures.Tasks[k].Sequential.CpuSeconds;
        const double five = figures.Tasks[k].Threaded.CpuSeconds;
        if (one < std::max(0.020, 20 * figures.CpuResolutionSeconds)) {
            continue;
        }
        const double difference = std::abs(five - one) / one;
        if (difference > largest) {
            largest = difference;
            most = k;
        }
    }
    return most;
}

// How many processors each run had on average: its tasks' processor time added up, over
// the run's median wall time. One thread has at most one, five threads all of them. The
// speedup is exactly Five / One × CpuOne / CpuFive: the processors the threads had
// against the one thread's, and the same work's processor time alone against among
// the threads.
struct ProcessorsHad {
    double CpuOne = 0;
    double CpuFive = 0;
    double One = 0;
    double Five = 0;

    bool Known() const { return CpuOne > 0 && CpuFive > 0 && One > 0 && Five > 0; }
};

ProcessorsHad ProcessorsHadOf(const Figures& figures) {
    ProcessorsHad had;
    for (const TaskFigures& task : figures.Tasks) {
        had.CpuOne += task.Sequential.CpuSeconds;
        had.CpuFive += task.Threaded.CpuSeconds;
    }
    if (figures.Sequential.Median > 0 && figures.Threaded.Median > 0) {
        had.One = had.CpuOne / figures.Sequential.Median;
        had.Five = had.CpuFive / figures.Threaded.Median;
    }
    return had;
}

double BlockedOf(const Figures& figures) {
    double blocked = 0;
    for (const TaskFigures& task : figures.Tasks) {
        blocked += task.Sequential.BlockedSeconds;
    }
    return blocked;
}

double ReadyOf(const Figures& figures) {
    double ready = 0;
    for (const TaskFigures& task : figures.Tasks) {
        ready += task.Sequential.ReadySeconds;
    }
    return ready;
}

// Other programs on the processors, one thread short of a whole processor because it
// waited for one (not because it was blocked, writing its files), and five threads that
// had more processors against it than the bound: the scheduler shares a processor per
// thread, not per program, so five threads took a larger share from the others.
bool LargerShareMeasured(const Figures& figures, const ProcessorsHad& had) {
    const bool blockedMore = figures.ReadyTimeKnown && BlockedOf(figures) > ReadyOf(figures);
    return figures.Others && figures.Others->Share() >= OthersPresentShare && had.Known() &&
           had.One < WholeProcessor && !blockedMore &&
           had.Five / had.One > figures.Bound * (1 + BoundTolerance);
}

// The same work needing more processor time in one thread than in five: the processors
// computed at unequal speed.
bool UnequalSpeedMeasured(const ProcessorsHad& had) {
    return had.Known() && had.CpuOne / had.CpuFive > 1 + UnequalProcessorTime;
}

// "jeden wątek miał średnio 0,50 procesora, a pięć wątków 0,83 procesora (z 1 procesora
// do użytku)"
std::string ProcessorsHadText(const Figures& figures, const ProcessorsHad& had, char separator) {
    return "jeden wątek miał średnio " + Decimal(had.One, 2, separator) +
           " procesora, a pięć wątków " + Decimal(had.Five, 2, separator) + " procesora (z " +
           FromProcessors(figures.Processors) + " do użytku)";
}

std::string OthersText(const Figures& figures, const ProcessorsHad& had, char separator) {
    return "Inne programy zajmowały " + Decimal(100 * figures.Others->Share(), 0, separator) +
           " % czasu procesorów, a system dzieli procesor między wątki, nie między programy: " +
           ProcessorsHadText(figures, had, separator) + ", " +
           Decimal(had.Five / had.One, 2, separator) + " raza tyle, więcej niż granica " +
           Decimal(figures.Bound, 2, separator) + ".";
}

// "to samo obliczenie zajęło procesor na 238 ms w jednym wątku, a na 108 ms w pięciu"
std::string SameWorkText(const ProcessorsHad& had, bool sentenceStart, char separator) {
    return std::string(sentenceStart ? "To" : "to") + " samo obliczenie zajęło procesor na " +
           Duration(had.CpuOne, separator) + " w jednym wątku, a na " +
           Duration(had.CpuFive, separator) + " w pięciu (sumy po pięciu zadaniach)";
}

// The threads had more processors against the one thread's than the bound, with no
// other cause that explains it: the one thread did not have a whole processor, for what
// its tasks were measured to do instead of computing. Other programs are named only where
// they were measured as present.
std::string ShortOfAProcessorText(const Figures& figures, const ProcessorsHad& had,
                                  const std::string& advice, char separator) {
    // One thread has a processor at most: more is a processor clock that disagrees with
    // the wall clock, not a cause.
    if (had.One > 1) {
        return "Czas procesora zadań nie pasuje do czasu przebiegu: wychodzi, że " +
               ProcessorsHadText(figures, had, separator) +
               ", choć jeden wątek ma najwyżej jeden procesor. " + advice;
    }
    std::string text =
        "Pięć wątków miało " + Decimal(had.Five / had.One, 2, separator) +
        " raza tyle procesora co jeden wątek, więcej niż granica " +
        Decimal(figures.Bound, 2, separator) + ": " + ProcessorsHadText(figures, had, separator) +
        ", a " + SameWorkText(had, false, separator) + ". Jeden wątek nie miał całego procesora";
    const double ready = ReadyOf(figures);
    const double blocked = BlockedOf(figures);
    if (!figures.ReadyTimeKnown) {
        text += ", bo jego zadania czekały łącznie " + Duration(blocked, separator) +
                " (ten system nie mówi, ile z tego to czekanie na procesor)";
    } else if (ready > 0 || blocked > 0) {
        text += ", bo jego zadania czekały na procesor łącznie " + Duration(ready, separator) +
                ", a zablokowane były łącznie " + Duration(blocked, separator) +
                (blocked > 0 ? " (zapis plików z wynikami)" : "");
        if (ready > 0 && figures.Others && figures.Others->Share() >= OthersPresentShare) {
            text += "; na procesor czekały, gdy inne programy zajmowały " +
                    Decimal(100 * figures.Others->Share(), 0, separator) + " % czasu procesorów";
        }
    } else {
        text +=
            ", choć jego zadania ani nie czekały na procesor, ani nie były zablokowane: "
            "brakujący czas leży poza nimi";
    }
    return text + ". Przyspieszenie ponad granicę bierze się z tego braku, nie z podziału pracy. " +
           advice;
}

constexpr const char* UnequalSpeedCause =
    ": procesory liczyły z nierówną szybkością, np. rdzeń przyspieszał albo zwalniał "
    "(turbo, zmiana częstotliwości) lub dzielił się z drugim, zajętym wątkiem sprzętowym "
    "(hyper-threading).";

// The whole interval above the bound: what was measured to cause it. Other programs on
// the processors, where the one thread had less than a processor and the threads' larger
// share of them makes up the excess. The same work taking longer on a processor in one
// thread, where that makes it up. The result files: only where the tasks' blocked time
// in one thread is large enough to make up the difference. Else the threads' processors
// against the one thread's, where that alone passes the bound; "neither" only where
// neither ratio does. How to compare such a speedup is said at the end, unless another
// warning says it: `elsewhere` then refers to that one.
Warning OverBound(const Figures& figures, const std::optional<std::string>& elsewhere,
                  char separator) {
    const std::string advice = elsewhere.value_or("Powtórz pomiar i porównuj ostrożnie.");
    const MedianInterval& interval = figures.SpeedupInterval;
    const ProcessorsHad had = ProcessorsHadOf(figures);
    const std::string opening =
        "zmierzone przyspieszenie " + Decimal(figures.Speedup, 2, separator) +
        " przekracza granicę maszyny " + Decimal(figures.Bound, 2, separator) + " (przedział " +
        Decimal(interval.Low, 2, separator) + " … " + Decimal(interval.High, 2, separator) +
        " leży cały ponad nią): tyle same obliczenia zyskać nie mogą. ";
    if (LargerShareMeasured(figures, had)) {
        std::string text = opening + OthersText(figures, had, separator) +
                           " Wątki wzięły więcej procesora innym programom: to prawdziwa lekcja o "
                           "wątkach, ale nie zysk z podziału pracy.";
        if (UnequalSpeedMeasured(had)) {
            text += " Do tego " + SameWorkText(had, false, separator) + UnequalSpeedCause;
        }
        return {"overBoundShare", text +
                                      " Na spokojnej maszynie przyspieszenie zmieści się w "
                                      "granicy."};
    }
    if (UnequalSpeedMeasured(had)) {
        return {"overBound",
                opening + SameWorkText(had, true, separator) + UnequalSpeedCause + " Przy tym " +
                    ProcessorsHadText(figures, had, separator) + ". " +
                    elsewhere.value_or(
                        "Przyspieszenie miesza zysk z wątków z różnicą szybkości procesorów: "
                        "porównuj je ostrożnie i powtórz pomiar.")};
    }
    const double blocked = BlockedOf(figures);
    // What overlapping the files could save at most: their time in one thread.
    const double gap = figures.Sequential.Median - figures.Bound * figures.Threaded.Median;
    if (figures.ReadyTimeKnown && blocked > 0 && blocked >= gap) {
        return {"overBound",
                opening + "Zadania w jednym wątku były zablokowane łącznie " +
                    Duration(blocked, separator) +
                    " (zapis plików z wynikami, który w jednym wątku czeka na dysk zadanie po "
                    "zadaniu, a w pięciu wątkach nakłada się na siebie). Powtórz pomiar z "
                    "większymi wyborami."};
    }
    // The processors the threads had against the one thread's alone beyond the bound,
    // where the one thread fell short of a processor for no cause named above.
    if (had.Known() && had.Five / had.One > figures.Bound * (1 + BoundTolerance)) {
        return {"overBound", opening + ShortOfAProcessorText(figures, had, advice, separator)};
    }
    // The speedup is the two ratios multiplied: neither beyond what the clocks tell, and
    // yet together above the bound.
    std::string measured;
    if (had.Known()) {
        measured =
            "Ani to, ile procesora miały wątki, ani czas procesora tych samych obliczeń "
            "nie różnią się na tyle, by każde z osobna to tłumaczyło: " +
            ProcessorsHadText(figures, had, separator) + ", a " +
            SameWorkText(had, false, separator) + "; ";
    } else {
        measured = "Czasu procesora zadań ten pomiar nie podaje; ";
    }
    return {"overBound",
            opening + measured + "zablokowane w jednym wątku " +
                std::string(figures.ReadyTimeKnown ? Duration(blocked, separator)
                                                   : std::string("— ten system tego nie mówi")) +
                ". " + advice};
}

// The speedup above the bound, but the interval holds it. What was measured to make it
// larger is named; without it the excess may be the pairs' spread, and the figures
// measured are said.
Warning OverBoundNoise(const Figures& figures, char separator) {
    const MedianInterval& interval = figures.SpeedupInterval;
    const ProcessorsHad had = ProcessorsHadOf(figures);
    const std::string opening = "przyspieszenie " + Decimal(figures.Speedup, 2, separator) +
                                " jest ponad granicą maszyny " +
                                Decimal(figures.Bound, 2, separator) + ", ale przedział " +
                                Decimal(interval.Low, 2, separator) + " … " +
                                Decimal(interval.High, 2, separator) + " ją obejmuje";
    const std::string more = " Więcej powtórzeń (--runs) zawęzi przedział.";
    if (LargerShareMeasured(figures, had)) {
        return {"overBoundNoise",
                opening + ", więc nie wiadomo, czy ją naprawdę przekracza. " +
                    OthersText(figures, had, separator) +
                    " Wątki wzięły więcej procesora innym programom: to tłumaczy nadwyżkę, nie "
                    "zysk z podziału pracy." +
                    more};
    }
    if (UnequalSpeedMeasured(had)) {
        return {"overBoundNoise", opening + ", więc nie wiadomo, czy ją naprawdę przekracza. " +
                                      SameWorkText(had, true, separator) + UnequalSpeedCause +
                                      more};
    }
    std::string measured;
    if (had.Known()) {
        measured = " Zmierzono: " + ProcessorsHadText(figures, had, separator) + ", a " +
                   SameWorkText(had, false, separator) + ".";
    }
    return {"overBoundNoise", opening +
                                  ": nadwyżka mieści się w rozrzucie par, więc może być tylko "
                                  "szumem pomiaru, a zyskiem z podziału pracy nie jest." +
                                  measured + more};
}

}  // namespace

namespace {

// Short by the tasks' own work, too: a machine busy enough to make tiny tasks wait for a
// processor does not make them worth measuring.
bool OwnWorkShort(const Figures& figures) {
    return figures.Work > 0 && figures.Work < ShortestTrustedRun &&
           figures.Sequential.Median >= ShortestTrustedRun;
}

// Runs too short to mean anything: they measure starting threads and writing files.
bool TooShort(const Figures& figures) {
    return figures.Sequential.Count > 0 &&
           (figures.Sequential.Median < ShortestTrustedRun || OwnWorkShort(figures));
}

}  // namespace

std::string OverBoundCause(const Figures& figures) {
    if (figures.PairRatios.empty() || figures.Speedup <= figures.Bound + 1e-9) {
        return {};
    }
    // Nothing measured of runs this short explains them: they are said to be too short.
    if (TooShort(figures)) {
        return "przebiegi za krótkie, by coś znaczyć";
    }
    const ProcessorsHad had = ProcessorsHadOf(figures);
    if (LargerShareMeasured(figures, had)) {
        return "wątki wzięły więcej procesora innym programom";
    }
    if (UnequalSpeedMeasured(had)) {
        return "procesory liczyły z nierówną szybkością";
    }
    // The interval holds the bound: the excess may be the pairs' spread.
    if (figures.SpeedupInterval.Low <= figures.Bound + 1e-9) {
        return "nadwyżka mieści się w rozrzucie par";
    }
    const double blocked = BlockedOf(figures);
    const double gap = figures.Sequential.Median - figures.Bound * figures.Threaded.Median;
    if (figures.ReadyTimeKnown && blocked > 0 && blocked >= gap) {
        return "w pięciu wątkach zapis plików nakładał się na siebie";
    }
    if (had.Known() && had.Five / had.One > figures.Bound * (1 + BoundTolerance)) {
        return had.One > 1 ? "czas procesora nie zgadza się z czasem przebiegu"
                           : "jeden wątek nie miał całego procesora";
    }
    return "przyczyny nie zmierzono";
}

std::vector<Warning> WarningsOf(const Choices& choices, const Figures& figures, char separator) {
    std::vector<Warning> warnings;
    const MedianInterval& interval = figures.SpeedupInterval;
    const std::optional<std::size_t> unequalTask = MostUnequalTask(figures);
    if (!figures.PairRatios.empty() && interval.Low > figures.Bound + 1e-9) {
        // The unequal processors' warning below says how to compare such a speedup.
        std::optional<std::string> elsewhere;
        if (unequalTask) {
            elsewhere = "Jak porównywać takie przyspieszenie, mówi uwaga o zadaniu " +
                        TaskNameOf(choices, static_cast<int>(*unequalTask) + 1) + ".";
        }
        warnings.push_back(OverBound(figures, elsewhere, separator));
    } else if (figures.Speedup > figures.Bound + 1e-9 && interval.High >= figures.Bound) {
        warnings.push_back(OverBoundNoise(figures, separator));
    }
    const bool ownWorkShort = OwnWorkShort(figures);
    if (TooShort(figures)) {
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
    if (const std::optional<std::size_t> task = unequalTask) {
        const TaskFigures& times = figures.Tasks[*task];
        warnings.push_back(
            {"unequalProcessors",
             "to samo zadanie (" + TaskNameOf(choices, static_cast<int>(*task) + 1) +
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
