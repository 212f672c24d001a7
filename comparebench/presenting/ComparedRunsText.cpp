#include "comparebench/presenting/ComparedRunsText.h"

#include <algorithm>

#include "commandline/ShellQuoting.h"
#include "comparebench/compare/Differences.h"
#include "comparebench/measuring/TaskNames.h"
#include "comparebench/presenting/Report.h"
#include "reporting/NumberText.h"
#include "reporting/TerminalText.h"

namespace {

// "0,99 … 2,06, pewność 75 %"
std::string IntervalShown(const Figures& figures, char separator) {
    return Decimal(figures.SpeedupInterval.Low, 2, separator) + " … " +
           Decimal(figures.SpeedupInterval.High, 2, separator) + ", pewność " +
           Decimal(100 * figures.SpeedupInterval.Confidence, 0, separator) + " %";
}

// A class: one line per file, each after the program's own word, then each file's
// sentence and table.
std::string ClassText(const std::vector<NamedRun>& runs, char separator) {
    std::string text =
        "plik: procesory, przyspieszenie (przedział, pewność), werdykt, granica, "
        "sprawność, maszyna\n";
    for (const NamedRun& named : runs) {
        const Figures& figures = named.Run.Shown;
        text += "plik " + TerminalSafe(named.File) + ": " + std::to_string(figures.Processors) +
                ", " + Decimal(figures.Speedup, 2, separator) + " (" +
                IntervalShown(figures, separator) + "), " + VerdictWord(figures.SpeedupVerdict) +
                ", " + Decimal(figures.Bound, 2, separator) + ", " +
                Decimal(100 * figures.Efficiency, 1, separator) + " %" +
                (OverTheBound(figures, 1) ? " (ponad granicą)" : "") + ", " +
                TerminalSafe(MachineLine(named.Run.Made.Where)) + "\n";
    }
    return text + "\n";
}

// Fewer files: each file's machine, choices, figures, warnings, differences and command.
std::string FileText(const NamedRun& named, char separator) {
    const Figures& figures = named.Run.Shown;
    std::string text = "plik " + TerminalSafe(named.File) +
                       "\n  maszyna: " + TerminalSafe(MachineLine(named.Run.Made.Where)) +
                       "; comparebench " + TerminalSafe(named.Run.Made.Program) + ", " +
                       TerminalSafe(named.Run.Made.Date) + "\n  " + ChoicesText(named.Run.Choices) +
                       ", powtórzeń " + std::to_string(named.Run.Choices.Runs) +
                       "\n  wątki: " + Decimal(figures.Speedup, 2, separator) + " razy szybciej (" +
                       PairRange(figures, separator) + "); przedział " +
                       Decimal(figures.SpeedupInterval.Low, 2, separator) + " … " +
                       Decimal(figures.SpeedupInterval.High, 2, separator) + " (pewność " +
                       Decimal(100 * figures.SpeedupInterval.Confidence, 0, separator) +
                       " %): " + VerdictWord(figures.SpeedupVerdict) + "; granica " +
                       Decimal(figures.Bound, 2, separator) + "; sprawność " +
                       Decimal(100 * figures.Efficiency, 1, separator) + " %" +
                       (OverTheBound(figures, 1) ? " (ponad granicą)" : "") + "\n";
    for (const Warning& warning : figures.Warnings) {
        text +=
            "  uwaga (" + TerminalSafe(warning.Kind) + "): " + TerminalSafe(warning.Text) + "\n";
    }
    return text;
}

std::string CommandText(const NamedRun& named) {
    return std::string("  polecenie (") + ShellName(ThisSystemsShell()) +
           "): " + TerminalSafe(CommandLineText(named.Run.Made.Command)) + "\n";
}

}  // namespace

std::string PairRange(const Figures& figures, char separator) {
    if (figures.PairRatios.empty()) {
        return {};
    }
    const auto [least, most] =
        std::minmax_element(figures.PairRatios.begin(), figures.PairRatios.end());
    return "pary: " + Decimal(*least, 2, separator) + " … " + Decimal(*most, 2, separator) +
           "; szybsze w " + std::to_string(figures.PairsFaster) + " z " +
           Counted(static_cast<int>(figures.PairRatios.size()), "pary", "par", "par");
}

std::string MachineLine(const Machine& machine) {
    return (machine.ProcessorName.empty() ? std::string("procesor nieznany")
                                          : machine.ProcessorName) +
           ", " + std::to_string(machine.Processors) + " z " +
           FromProcessors(machine.LogicalProcessors) + ", " + machine.System;
}

std::string DifferenceSentenceOf(const std::vector<NamedRun>& runs, const ComparedRuns& compared,
                                 std::size_t i, char separator) {
    const std::optional<FileDifference>& difference = compared.Differences[i];
    return difference ? DifferenceSentence(runs[0].File, runs[i].File, *difference, separator)
                      : OtherChoicesSentence(runs[0].File, runs[i].File, runs[0].Run, runs[i].Run);
}

std::string ClassCausesSentence(const std::vector<NamedRun>& runs, const ComparedRuns& compared) {
    return CausesCounted(runs[0].File, compared.MainCauses[0], compared.MainCauses[1],
                         compared.MainCauses[2], compared.NoDifference, compared.OfOtherChoices);
}

std::string MainCauseShort(const ComparedRuns& compared, std::size_t i, char separator) {
    if (i == 0) {
        return "wobec tego pliku";
    }
    const std::optional<FileDifference>& difference = compared.Differences[i];
    if (!difference) {
        return "inne wybory";
    }
    if (difference->Threaded.None()) {
        return "brak";
    }
    std::string figure = SignedDuration(difference->Threaded.CauseSeconds, separator);
    figure.replace(figure.rfind(' '), 1, "\u00a0");
    return CausePart(difference->Threaded.MainCause, difference->WaitingSplit) + " " + figure;
}

std::string ComparedRunsText(const std::vector<NamedRun>& runs, char separator) {
    const ComparedRuns compared = CompareRuns(runs);
    std::string sentences;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        sentences += TerminalSafe(DifferenceSentenceOf(runs, compared, i, separator)) + "\n";
    }
    // Each file's differences from the first, task by task.
    const auto table = [&](std::size_t i) {
        return compared.Differences[i]
                   ? DifferenceTableText(runs[i].Run.Choices, TerminalSafe(runs[0].File),
                                         TerminalSafe(runs[i].File), *compared.Differences[i],
                                         separator)
                   : std::string();
    };
    std::string text = compared.IsClass ? TerminalSafe(ClassCausesSentence(runs, compared)) + "\n\n"
                       : sentences.empty() ? ""
                                           : sentences + "\n";
    if (compared.IsClass) {
        text += ClassText(runs, separator);
        for (std::size_t i = 1; i < runs.size(); ++i) {
            text +=
                TerminalSafe(DifferenceSentenceOf(runs, compared, i, separator)) + "\n" + table(i);
        }
    } else {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            text += FileText(runs[i], separator) + table(i) + CommandText(runs[i]);
        }
    }
    if (compared.OtherChoices) {
        text +=
            "\nUwaga: pliki mierzyły różne wybory, więc ich przyspieszenia różnią się "
            "także przez zadania, nie tylko przez maszyny.\n";
    }
    return text;
}
