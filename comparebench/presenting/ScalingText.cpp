#include "comparebench/presenting/ScalingText.h"

#include <algorithm>

#include "comparebench/measuring/TaskNames.h"
#include "reporting/NumberText.h"
#include "reporting/TextColumns.h"

std::string ScalingText(const Choices& choices, const Figures& figures, const Scaling& scaling,
                        char separator) {
    std::string text =
        "\nco dałoby więcej procesorów (przyspieszenie wątków; modele z median czasów zadań w "
        "przebiegach jednowątkowych):\n"
        "procesory  zmierzone (pary)          granica  równy podział  kolejno bez podziału\n";
    for (const ScalingPoint& point : scaling.Points) {
        std::string measured = point.Measured
                                   ? Decimal(point.Measured->Median, 2, separator) + " (" +
                                         Decimal(point.Measured->Min, 2, separator) + " … " +
                                         Decimal(point.Measured->Max, 2, separator) + ")"
                                   : std::string("-");
        const std::string processors = std::to_string(point.Processors);
        text += std::string(9 - std::min<std::size_t>(processors.size(), 8), ' ') + processors +
                "  " + LeftAligned(measured, 24, 1) +
                LeftAligned(Decimal(point.Predicted.Bound, 2, separator), 9, 1) +
                LeftAligned(Decimal(point.Predicted.EqualShare, 2, separator), 15, 1) +
                Decimal(point.Predicted.ListScheduling, 2, separator) + "\n";
    }
    // Where the curves stop rising, and why no count of processors passes the ceiling.
    text += "Krzywe przestają rosnąć od " + FromProcessors(figures.Plateau) +
            ": najdłuższe zadanie (" + TaskNameOf(choices, figures.LongestTaskNumber) + ", " +
            Duration(figures.LongestTask, separator) +
            ") musi się wykonać w całości na jednym procesorze, a cała praca to " +
            Duration(figures.Work, separator) + ", więc więcej niż " +
            Decimal(figures.Ceiling, 2, separator) +
            " razy szybciej być nie może, ile by nie było procesorów.\n";
    return text;
}
