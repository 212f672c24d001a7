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

}  // namespace

std::vector<Warning> WarningsOf(const Options& options, const Figures& figures, char separator) {
    std::vector<Warning> warnings;
    double spread = 0;
    if (!figures.PairRatios.empty()) {
        const auto [least, most] =
            std::minmax_element(figures.PairRatios.begin(), figures.PairRatios.end());
        spread = *most - *least;
    }
    if (figures.Speedup > figures.Bound + spread + 1e-9) {
        warnings.push_back(
            {"overBound",
             "zmierzone przyspieszenie " + Decimal(figures.Speedup, 2, separator) +
                 " przekracza granicę maszyny " + Decimal(figures.Bound, 2, separator) +
                 " o więcej, niż różnią się między sobą pary: tyle same obliczenia zyskać nie "
                 "mogą. "
                 "Zwykle sprawia to zapis plików z wynikami, który w jednym wątku czeka na dysk "
                 "zadanie po zadaniu, a w pięciu wątkach nakłada się na siebie, albo maszyna "
                 "zajęta "
                 "czymś innym. Powtórz pomiar z większymi wyborami, na spokojnej maszynie."});
    } else if (figures.Speedup > figures.Bound + 1e-9) {
        warnings.push_back(
            {"overBoundNoise",
             "przyspieszenie " + Decimal(figures.Speedup, 2, separator) +
                 " jest ponad granicą maszyny " + Decimal(figures.Bound, 2, separator) +
                 ", ale w rozrzucie par: to szum pomiaru, nie zysk. Więcej powtórzeń "
                 "(--runs) go zmniejszy."});
    }
    if (figures.Sequential.Count > 0 && figures.Sequential.Median < ShortestTrustedRun) {
        warnings.push_back(
            {"short",
             "przebieg jednowątkowy trwa tylko " + Duration(figures.Sequential.Median, separator) +
                 " (mniej niż " + Duration(ShortestTrustedRun, separator) +
                 "): liczby mierzą bardziej tworzenie wątków i zapis plików niż same zadania. "
                 "Wybierz większe wyrazy, np. 40 40 40 450 450."});
    }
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
