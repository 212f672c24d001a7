/*
 * Builds the Polish text that sets saved runs side by side, with run 0 as the reference for the
 * others. ComparedRunsText calls CompareRuns once, and its IsClass flag picks the layout: a table
 * of one line per file with medians by processor count, or a full block per file. Short and
 * Differences in that result run parallel to the list of runs, so one index must serve all three.
 * The sentence functions return file names as they came, because the page uses the same words; the
 * console side passes them through TerminalSafe before printing.
 */
#include "comparebench/presenting/ComparedRunsText.h"

#include <algorithm>

#include "commandline/ShellQuoting.h"
#include "comparebench/compare/Differences.h"
#include "comparebench/figures/Warnings.h"
#include "comparebench/measuring/TaskNames.h"
#include "comparebench/presenting/Report.h"
#include "reporting/NumberText.h"
#include "reporting/TerminalText.h"

namespace {

// "0,99 … 2,06, pewność 75 %"
std::string IntervalShown(const Figures& figures, char separator) {
    // Confidence is kept as a fraction, so 0.75 is multiplied by 100 and printed as "75 %".
    return Decimal(figures.SpeedupInterval.Low, 2, separator) + " … " +
           Decimal(figures.SpeedupInterval.High, 2, separator) + ", pewność " +
           Decimal(100 * figures.SpeedupInterval.Confidence, 0, separator) + " %";
}

// A class: one line per file, each after the program's own word, then each file's
// sentence and table.
std::string ClassText(const std::vector<NamedRun>& runs, const ComparedRuns& compared,
                      char separator) {
    // The heading names the columns in the order the loop below writes them; a column added or
    // moved must change in both places.
    std::string text =
        "plik: procesory, przyspieszenie (przedział, pewność), werdykt, granica, "
        "sprawność, maszyna\n";
    // Counted by index because the too-short flag of a run is in compared.Short, not in the run
    // itself.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const NamedRun& named = runs[i];
        const Figures& figures = named.Run.Shown;
        // The mark for passing the bound is left off a run that is too short, whose verdict
        // already says its figures mean nothing. The machine's text comes from the saved file, so
        // it is made safe just as the name is.
        text += "plik " + TerminalSafe(named.File) + ": " + std::to_string(figures.Processors) +
                ", " + Decimal(figures.Speedup, 2, separator) + " (" +
                IntervalShown(figures, separator) + "), " +
                ClassVerdictWord(figures, compared.Short[i]) + ", " +
                Decimal(figures.Bound, 2, separator) + ", " +
                Decimal(100 * figures.Efficiency, 1, separator) + " %" +
                (!compared.Short[i] && OverTheBound(figures, 1) ? " (ponad granicą)" : "") + ", " +
                TerminalSafe(MachineLine(named.Run.Made.Where)) + "\n";
    }
    return text + "\n";
}

// "mediana 1,01; środkowa połowa 0,99 … 1,03; od 0,97 do 1,08"
std::string SpreadShown(const SpeedupSpread& spread, char separator) {
    return "mediana " + Decimal(spread.Median, 2, separator) + "; środkowa połowa " +
           Decimal(spread.LowerQuartile, 2, separator) + " … " +
           Decimal(spread.UpperQuartile, 2, separator) + "; od " +
           Decimal(spread.Least, 2, separator) + " do " + Decimal(spread.Most, 2, separator);
}

// A class's speedups at each count of processors, one line a count: "na 2 procesorach,
// 7 plików (pominięto 3 za krótkie): mediana …".
std::string CountsText(const ComparedRuns& compared, char separator) {
    std::string text = "Przyspieszenie klasy przy każdej liczbie procesorów:\n";
    for (const ProcessorCountSpeedups& count : compared.ByProcessors) {
        // Files includes the short runs, so they are subtracted first: 5 files with 1 short read
        // "4 pliki (pominięto 1 za krótki)". Speedups may hold nothing, and it is tested before it
        // is read; the line then says each run was too short in place of a median.
        text += "  na " + OnProcessors(count.Processors) + ", " +
                Counted(count.Files - count.Short, "plik", "pliki", "plików") +
                (count.Short == 0
                     ? std::string()
                     : " (pominięto " +
                           Counted(count.Short, "za krótki", "za krótkie", "za krótkich") + ")") +
                ": " +
                (count.Speedups ? SpreadShown(*count.Speedups, separator)
                                : std::string("każdy za krótki, by coś znaczyć")) +
                "\n";
    }
    return text;
}

// Gives an empty string when nothing was refused, so the caller can append it without a test.
// Otherwise it starts with a line break that sets the list apart from the text before it. Reasons
// are made safe as well as names.
std::string RefusedText(const std::vector<NamedRun>& runs, const ComparisonNotes& notes) {
    if (notes.Refused.empty()) {
        return {};
    }
    std::string text = "\n" + RefusedSentence(runs, notes) + " Odrzucone:\n";
    for (const RefusedFile& refused : notes.Refused) {
        text += "  plik " + TerminalSafe(refused.File) + ": " + TerminalSafe(refused.Reason) + "\n";
    }
    return text;
}

// Fewer files: each file's machine, choices, figures, warnings, differences and command.
std::string FileText(const NamedRun& named, char separator) {
    const Figures& figures = named.Run.Shown;
    // Unlike the class line, this block takes no too-short flag: the verdict and the mark for
    // passing the bound are shown whatever the length of the run.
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
        // The warning's words; its code stays in the JSON file.
        text += "  uwaga: " + TerminalSafe(warning.Text) + "\n";
    }
    return text;
}

// The shell named in the label is asked of the system at hand, not read from the saved run; the
// command after it is the run's own.
std::string CommandText(const NamedRun& named) {
    return std::string("  polecenie (") + ShellName(ThisSystemsShell()) +
           "): " + TerminalSafe(CommandLineText(named.Run.Made.Command)) + "\n";
}

}  // namespace

std::string PairRange(const Figures& figures, char separator) {
    // Must come before the search below: on an empty list minmax_element returns the end iterator
    // twice, and reading through it is undefined.
    if (figures.PairRatios.empty()) {
        return {};
    }
    const auto [least, most] =
        std::minmax_element(figures.PairRatios.begin(), figures.PairRatios.end());
    // The range is worked out here, but the number of faster pairs is taken from the figures as
    // stored. The noun forms are those Polish needs after "z": "z 1 pary", "z 3 par".
    return "pary: " + Decimal(*least, 2, separator) + " … " + Decimal(*most, 2, separator) +
           "; szybsze w " + std::to_string(figures.PairsFaster) + " z " +
           Counted(static_cast<int>(figures.PairRatios.size()), "pary", "par", "par");
}

// A missing processor name becomes "procesor nieznany", so the line keeps its three parts. Name
// and system are returned as saved, and whoever prints them must make them safe.
std::string MachineLine(const Machine& machine) {
    return (machine.ProcessorName.empty() ? std::string("procesor nieznany")
                                          : machine.ProcessorName) +
           ", " + std::to_string(machine.Processors) + " z " +
           FromProcessors(machine.LogicalProcessors) + ", " + machine.System;
}

// An empty entry in Differences means the two runs were made with other choices, so the sentence
// says that instead of naming a cause. Needs `i` within both lists; runs[0] is the file compared
// against.
std::string DifferenceSentenceOf(const std::vector<NamedRun>& runs, const ComparedRuns& compared,
                                 std::size_t i, char separator) {
    const std::optional<FileDifference>& difference = compared.Differences[i];
    return difference ? DifferenceSentence(runs[0].File, runs[i].File, *difference, separator)
                      : OtherChoicesSentence(runs[0].File, runs[i].File, runs[0].Run, runs[i].Run);
}

// Reads runs[0] without a test, so there must be at least one run; ComparedRunsText calls it only
// for a class.
std::string ClassCausesSentence(const std::vector<NamedRun>& runs, const ComparedRuns& compared) {
    return CausesCounted(runs[0].File, compared.MainCauses[0], compared.MainCauses[1],
                         compared.MainCauses[2], compared.NoDifference, compared.OfOtherChoices);
}

std::string MainCauseShort(const ComparedRuns& compared, std::size_t i, char separator) {
    // The reference is answered first, so its own entry in Differences is never consulted. After
    // it the order matters too: the entry must be known to hold a value before its Threaded part
    // is read.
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
    // Only the last space, the one between number and unit, becomes a no-break space; a cell can
    // still wrap between the cause and the figure. This relies on SignedDuration writing a space:
    // without one, rfind gives npos and replace throws.
    figure.replace(figure.rfind(' '), 1, "\u00a0");
    return CausePart(difference->Threaded.MainCause, difference->WaitingSplit) + " " + figure;
}

std::string ShortRunsSentence(const std::vector<NamedRun>& runs, const ComparedRuns& compared,
                              char separator) {
    if (compared.ShortRuns == 0) {
        return {};
    }
    std::string names;
    // Names are joined in file order, with a comma before each but the first.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (compared.Short[i]) {
            names += (names.empty() ? "" : ", ") + runs[i].File;
        }
    }
    // One flag steers every singular or plural word below, so that verb, pronoun and adjective
    // agree.
    const bool one = compared.ShortRuns == 1;
    // The limit is printed from ShortestTrustedRun, so the sentence follows that constant if it
    // changes.
    return std::string(one ? "Za krótki, by coś znaczyć: " : "Za krótkie, by coś znaczyć: ") +
           std::to_string(compared.ShortRuns) + " z " +
           Counted(static_cast<int>(runs.size()), "przebiegu", "przebiegów", "przebiegów") + " (" +
           names + "). " + (one ? "Jego" : "Ich") + " pięć zadań liczyło krócej niż " +
           Duration(ShortestTrustedRun, separator) + ", więc " + (one ? "jego" : "ich") +
           " liczby mierzą raczej tworzenie wątków i zapis plików niż zadania; w tabeli i na "
           "wykresie " +
           (one ? "jest oznaczony" : "są oznaczone") + " jako „za krótki”, a mediany klasy " +
           (one ? "go" : "ich") + " nie liczą.";
}

std::string ReferenceSentence(const std::vector<NamedRun>& runs, const ComparisonNotes& notes) {
    // The second test guards runs[0], as a reason could be given with no run left to name.
    if (notes.ReferenceReason.empty() || runs.empty()) {
        return {};
    }
    return "Odniesienie: " + runs[0].File + ", " + notes.ReferenceReason + ".";
}

std::string RefusedSentence(const std::vector<NamedRun>& runs, const ComparisonNotes& notes) {
    if (notes.Refused.empty()) {
        return {};
    }
    const int refused = static_cast<int>(notes.Refused.size());
    // The list of runs holds only the accepted files, so the total is a sum: 2 refused and 30
    // compared give "Odrzucono 2 z 32 plików".
    const int all = refused + static_cast<int>(runs.size());
    // The words "każdy z powodem niżej" promise a list underneath, which RefusedText prints right
    // after this sentence; another caller has to do likewise.
    return "Odrzucono " + std::to_string(refused) + " z " +
           Counted(all, "pliku", "plików", "plików") + " (każdy z powodem niżej); " +
           (runs.size() == 1 ? "pozostały porównano." : "pozostałe porównano.");
}

std::string ClassVerdictWord(const Figures& figures, bool tooShort) {
    // Being too short outranks the stored verdict, even one of faster or slower.
    return tooShort ? "za krótki" : VerdictWord(figures.SpeedupVerdict);
}

std::string FilesAtCount(const ProcessorCountSpeedups& count) {
    const int counted = count.Files - count.Short;
    if (count.Short == 0) {
        return std::to_string(count.Files);
    }
    return std::to_string(counted) + " (i " +
           Counted(count.Short, "za krótki", "za krótkie", "za krótkich") + ")";
}

std::string ComparedRunsText(const std::vector<NamedRun>& runs, char separator,
                             const ComparisonNotes& notes) {
    const ComparedRuns compared = CompareRuns(runs, notes.Refused.size());
    std::string sentences;
    // Starts at 1 because file 0 has nothing to differ from; with a single file no sentence is
    // made.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        sentences += TerminalSafe(DifferenceSentenceOf(runs, compared, i, separator)) + "\n";
    }
    // Each file's differences from the first, task by task.
    const auto table = [&](std::size_t i) {
        // The loop for fewer files asks for file 0 as well, so an entry without a difference must
        // give an empty string rather than be read.
        return compared.Differences[i]
                   ? DifferenceTableText(runs[i].Run.Choices, TerminalSafe(runs[0].File),
                                         TerminalSafe(runs[i].File), *compared.Differences[i],
                                         separator)
                   : std::string();
    };
    // With a single file there are no sentences, and then no blank line is put at the top either.
    std::string text = compared.IsClass ? TerminalSafe(ClassCausesSentence(runs, compared)) + "\n\n"
                       : sentences.empty() ? ""
                                           : sentences + "\n";
    if (compared.IsClass) {
        // The runs that mean nothing, and what every other is compared with, before
        // anything is read into them.
        std::string opening;
        for (const std::string& sentence :
             {ShortRunsSentence(runs, compared, separator), ReferenceSentence(runs, notes)}) {
            // An empty sentence adds nothing, not even its line break, so no gap shows when no run
            // is short or no reason was given.
            opening += sentence.empty() ? "" : TerminalSafe(sentence) + "\n";
        }
        // The opening is built after the causes but placed before them.
        text = opening + text + CountsText(compared, separator) + "\n" +
               ClassText(runs, compared, separator);
        for (std::size_t i = 1; i < runs.size(); ++i) {
            // In a class each difference sentence stands directly above its own table, whereas
            // with fewer files the sentences are gathered at the top.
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
    return text + RefusedText(runs, notes);
}
