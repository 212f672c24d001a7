/*
 * Writes the scaling results as plain text: a wrapped introduction, a table with a row for each
 * scanned count of processors, and a closing paragraph on where the speedup stops growing. The
 * paragraphs follow the caller's width, while the table keeps fixed columns.
 */
#include "comparebench/presenting/ScalingText.h"

#include <algorithm>

#include "comparebench/measuring/TaskNames.h"
#include "reporting/NumberText.h"
#include "reporting/Paragraphs.h"
#include "reporting/TextColumns.h"

// The closing paragraph names the plateau even when it lies beyond the last row. Its argument is
// work divided by the longest task: 12 s of work with a longest task of 3 s cannot run more than 4
// times faster.
std::string ScalingText(const Choices& choices, const Figures& figures, const Scaling& scaling,
                        char separator, int columns) {
    // The minimum is applied before the cast, so a zero or negative width becomes 20 instead of a
    // huge unsigned number.
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 20));
    std::string text = "\n" +
                       Wrapped(
                           "Co dałoby więcej procesorów: przyspieszenie wątków, zmierzone i według "
                           "modeli z median czasów zadań w przebiegach jednowątkowych (równo: "
                           "równy podział procesorów między zadania; kolejno: zadania kolejno, bez "
                           "dzielenia procesora):",
                           width) +
                       "proc.  zmierzone (pary)       granica  równo  kolejno\n";
    for (const ScalingPoint& point : scaling.Points) {
        // A count that was predicted but not measured shows a dash, which keeps the model columns
        // in place.
        std::string measured = point.Measured
                                   ? Decimal(point.Measured->Median, 2, separator) + " (" +
                                         Decimal(point.Measured->Min, 2, separator) + " … " +
                                         Decimal(point.Measured->Max, 2, separator) + ")"
                                   : std::string("-");
        const std::string processors = std::to_string(point.Processors);
        // The widths must match the header written above, whose columns begin at characters 7, 30,
        // 39 and 46; change both together.
        text += RightAligned(processors, 5) + "  " + LeftAligned(measured, 22, 1) +
                LeftAligned(Decimal(point.Predicted.Bound, 2, separator), 8, 1) +
                LeftAligned(Decimal(point.Predicted.EqualShare, 2, separator), 6, 1) +
                Decimal(point.Predicted.ListScheduling, 2, separator) + "\n";
    }
    // Where the curves stop rising, and why no count of processors passes the ceiling.
    text += Wrapped("Krzywe przestają rosnąć od " + FromProcessors(figures.Plateau) +
                        ": najdłuższe zadanie (" + TaskNameOf(choices, figures.LongestTaskNumber) +
                        ", " + Duration(figures.LongestTask, separator) +
                        ") musi się wykonać w całości na jednym procesorze, a cała praca to " +
                        Duration(figures.Work, separator) + ", więc więcej niż " +
                        Decimal(figures.Ceiling, 2, separator) +
                        " razy szybciej być nie może, ile by nie było procesorów.",
                    width);
    return text;
}
