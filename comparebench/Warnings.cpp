#include "comparebench/Warnings.h"

#include <algorithm>

#include "comparebench/NumberText.h"

std::vector<Warning> WarningsOf(const Figures& figures, char separator) {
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
