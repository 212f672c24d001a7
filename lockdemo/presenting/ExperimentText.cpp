/*
 * Composes the console report as one string: sentences go through Wrapped, while table rows are
 * padded cell by cell and left unwrapped. ExperimentText drives it and goes through the ways three
 * times, for the findings, the details and the closing comparison. A lineage may cover only a
 * way's first part, and then the lost changes are that part's too, so the helpers that print them
 * add the time covered, and the comparison a star. The exported sentence functions return
 * unwrapped text; WayFinding and GuardLesson leave out the final full stop, which lets a caller
 * continue or close the sentence.
 */
#include "lockdemo/presenting/ExperimentText.h"

#include <algorithm>

#include "lockdemo/presenting/LineageText.h"
#include "reporting/NumberText.h"
#include "reporting/Paragraphs.h"
#include "reporting/TextColumns.h"

namespace {

// Right-aligned in the width given, a space before it at least.
std::string Aligned(const std::string& text, std::size_t width) {
    // A number too long for its column therefore pushes the rest of the row to the right, but does
    // not run into its neighbour.
    return RightAligned(text, width, 1);
}

// Takes a double, so callers cast their counts; whole numbers stay exact up to 2 to the 53rd. With
// no decimals there is nothing for a separator to separate, hence the fixed '.'.
std::string Whole(double value) {
    return Decimal(value, 0, '.');
}

// The per-writer table, a row a writer: 54 columns.
std::string WriterTable(const WayOutcome& way, char separator) {
    // The heading and the rows below use the same widths, 8, 12, 16 and 20, and have to change
    // together. "  pisarz" is itself 8 columns wide.
    std::string text = "  pisarz" + Aligned("zmiany", 12) + Aligned("nieudane próby", 16) +
                       Aligned("najdłuższa przerwa", 20) + "\n";
    for (std::size_t w = 0; w < way.Writers.size(); ++w) {
        const WriterOutcome& writer = way.Writers[w];
        text += Aligned(std::to_string(w + 1), 8) +
                Aligned(Whole(static_cast<double>(writer.Changes)), 12) +
                Aligned(Whole(static_cast<double>(writer.FailedAttempts)), 16) +
                Aligned(Duration(writer.LongestGapSeconds, separator), 20) + "\n";
    }
    return text;
}

// The lost changes, and where the lineage covers only the way's first part, that they
// are that part's.
std::string LostText(const WayOutcome& way, char separator) {
    const Lineage& lineage = way.Changes;
    return Whole(static_cast<double>(way.LostChanges())) +
           (lineage.Complete ? "" : " w pierwszych " + Duration(lineage.CoveredSeconds, separator));
}

std::string FairnessText(const WayOutcome& way, char separator) {
    // The index divides by the sum of squared changes, which is zero when no writer changed
    // anything, so words replace it.
    return way.Passes() == 0 ? "brak zmian" : Decimal(way.Fairness(), 3, separator);
}

// What the lineage found: the lost changes against what the final value misses, whose
// were lost to whom, and the first lost change told step by step.
std::string LineageText(const WayOutcome& way, char separator, std::size_t width) {
    const Lineage& lineage = way.Changes;
    std::string text;
    if (!lineage.Complete) {
        text += Wrapped("rodowód zmian obejmuje pierwsze " +
                            Duration(lineage.CoveredSeconds, separator) + " (" +
                            Whole(static_cast<double>(lineage.Stores)) +
                            " zapisów): tyle zmieściła pamięć",
                        width, "  ", "    ");
    }
    if (lineage.Unplaced > 0) {
        text += Wrapped("odczyty, których źródła nie dało się wskazać: " +
                            Whole(static_cast<double>(lineage.Unplaced)),
                        width, "  ", "    ");
    }
    // The notes on coverage and on unplaced reads are kept even when nothing was lost; only the
    // account of losses is left out.
    if (lineage.Lost == 0) {
        return text;
    }
    // Where the lineage covers only the way's first part, so do its figures.
    const std::string until =
        lineage.Complete ? "" : " do " + Duration(lineage.CoveredSeconds, separator);
    // Prints three recorded figures as an equation, without calculating or checking it here:
    // changes adding up to 120 and a final value of 100 go with lost changes adding up to 20. For
    // a partial lineage, the sum and the value are those at the end of the covered part.
    text += Wrapped(
        "przepadłe zmiany sumują się do " + Whole(static_cast<double>(lineage.LostSum)) +
            " = suma zmian" + until + " " + Whole(static_cast<double>(lineage.SumOfChanges)) +
            (lineage.Complete
                 ? " - wartość końcowa "
                 : " - wartość po " + Duration(lineage.CoveredSeconds, separator) + " ") +
            Whole(lineage.FinalValue),
        width, "  ", "    ");
    text += "  czyja zmiana przepadła (wiersz), czyim zapisem (kolumna):\n";
    // A cell counts the row writer's changes lost to stores of the column's writer. The lines are
    // not wrapped, as a broken row would lose its columns; with six writers a line takes 4 + 6 + 6
    // * 8 = 58 columns.
    for (const std::string& line : MatrixLines(lineage.OverwrittenBy, "    ")) {
        text += line + "\n";
    }
    if (!lineage.Examples.empty()) {
        const LineageExample& example = lineage.Examples.front();
        text +=
            Wrapped("jak przepadła zmiana (pierwszy z " + std::to_string(lineage.Examples.size()) +
                        " przykładów; ms od startu sposobu):",
                    width, "  ", "    ");
        // ExampleSteps returns exactly one line a step, skipped runs included, so lines[i] and
        // example.Steps[i] belong together.
        const std::vector<std::string> lines = ExampleSteps(example);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The time takes 16 columns and two spaces, so the text starts at column 18, and its
            // continuation lines are indented by 20, two deeper as in the other paragraphs.
            text +=
                Wrapped(lines[i], width, Aligned(StepTime(example.Steps[i], separator), 16) + "  ",
                        std::string(20, ' '));
        }
        const std::string same = SameChangesNote(way);
        if (!same.empty()) {
            text += Wrapped(same, width, "  ", "    ");
        }
    }
    return text;
}

// Who held the lock: handoffs, the same writer again, and whose holding each failed try
// met.
std::string HoldingText(const WayOutcome& way, std::size_t width) {
    const Holding& lock = way.Lock;
    std::string text =
        Wrapped("zamek przeszedł do innego pisarza " + Whole(static_cast<double>(lock.Handoffs)) +
                    " razy, ten sam wziął go znowu " + Whole(static_cast<double>(lock.Reacquired)) +
                    " razy",
                width, "  ", "    ");
    // Only TryEnter gets the table of failed tries: Enter waits for the lock instead of giving up.
    if (way.Way == Guard::TryEnter) {
        text += Wrapped(
            "kto trzymał zamek, gdy próba się nie udała (wiersz: próbujący, kolumna: "
            "trzymający; nieznany " +
                Whole(static_cast<double>(lock.FailedHolderUnknown)) + " razy):",
            width, "  ", "    ");
        for (const std::string& line : MatrixLines(lock.FailedWhileHeldBy, "    ")) {
            text += line + "\n";
        }
    }
    return text;
}

}  // namespace

namespace {

// The way in a few words, for its finding.
std::string GuardShortName(Guard way) {
    // The default stands for compare-and-exchange. A guard added later would silently get that
    // text here and in GuardLesson, so both need a case of their own for it.
    switch (way) {
        case Guard::TryEnter:
            return "próba zamka bez czekania";
        case Guard::Enter:
            return "czekanie na zamek";
        case Guard::None:
            return "bez zamka";
        default:
            return "porównaj-i-zamień bez zamka";
    }
}

}  // namespace

std::string InstrumentsNote() {
    return "Każdy sposób zapisuje rodowód każdej zmiany (kto, co odczytał, co zapisał i kiedy), "
           "więc tempo to tempo przejść z tym zapisem; bez zamka zapis jest wymianą, która "
           "mówi, co nadpisała. Utracone to zmiany spoza rodowodu wartości końcowej. Kto "
           "weźmie zamek, podpisuje się, a nieudana próba czyta podpis: to także zmienia tempo "
           "tryEnter, raz w górę, raz w dół.";
}

std::string GroupedCount(std::uint64_t count) {
    std::string digits = std::to_string(count);
    // Works from the right, so an insertion does not move the places still to come: 1234567 is
    // split at 4, then at 1, into 1 234 567. Stopping at 3 leaves no separator in front of 702
    // 462.
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        // A no-break space holds the number together where text is broken at plain spaces. In
        // UTF-8 it is two bytes, so the string's size is larger than its width in columns.
        digits.insert(at - 3, "\u00a0");
    }
    return digits;
}

std::string WayFinding(const WayOutcome& way, char separator) {
    const Lineage& lineage = way.Changes;
    // Where the lineage covers only the way's first part, its count is of that part.
    const std::uint64_t changes = lineage.Complete ? way.Passes() : lineage.Stores;
    const std::string part =
        lineage.Complete ? "" : " w pierwszych " + Duration(lineage.CoveredSeconds, separator);
    std::string text = std::string(GuardName(way.Way)) + ", " + GuardShortName(way.Way) + ": ";
    // Tested before the losses, since a way without changes has no losses either and would
    // otherwise be reported as having lost none of 0.
    if (way.Passes() == 0) {
        return text + "żadnej zmiany";
    }
    if (way.LostChanges() == 0) {
        return text + "żadna z " + GroupedCount(changes) + " zmian" + part + " nie przepadła";
    }
    // Both numbers come from the same stretch of time. With 1000 passes of which 400 stores were
    // traced, 100 lost changes are 25 %, not 10 %. The test avoids a division by zero.
    const double share =
        changes > 0 ? 100.0 * static_cast<double>(way.LostChanges()) / static_cast<double>(changes)
                    : 0;
    return text + "przepadło " + GroupedCount(way.LostChanges()) + " z " + GroupedCount(changes) +
           " zmian" + part + " (" + Decimal(share, 0, separator) + " %)";
}

std::string SameChangesNote(const WayOutcome& way) {
    const std::vector<LineageExample>& examples = way.Changes.Examples;
    if (examples.empty()) {
        return {};
    }
    const std::int64_t first = examples.front().Lost.Change;
    for (const LineageExample& example : examples) {
        // The overwriting change has to match as well as the lost one. If all are +2 the note
        // appears; a single -79 on either side suppresses it. One example is enough for the note
        // if its two changes are equal.
        if (example.Lost.Change != first || example.Overwrite.Change != first) {
            return {};
        }
    }
    return "Każda zmiana w przykładach to " + SignedChange(first) +
           ", bo zmiana pisarza zależy od sekundy zegara: pisarz losuje ją od nowa z ziarna, "
           "którym jest bieżąca sekunda, więc w tej samej sekundzie wszyscy pisarze zmieniają "
           "liczbę o tyle samo.";
}

std::string GuardLesson(Guard way) {
    switch (way) {
        case Guard::TryEnter:
            return "próbuje zamka bez czekania, a gdy zajęty, losuje A i próbuje znowu: nic nie "
                   "ginie, ale każda próba zajmuje procesor";
        case Guard::Enter:
            return "czeka na zamek (EnterCriticalSection): nic nie ginie, a czekający wątek "
                   "oddaje procesor innym";
        case Guard::None:
            return "bez zamka: odczyt, zmiana i zapis osobno, więc zmiany, które nałożą się "
                   "na siebie, przepadają";
        default:
            return "bez zamka, jedną instrukcją porównaj-i-zamień: nic nie ginie, a nieudana "
                   "zamiana to tylko jeszcze jedna próba";
    }
}

std::string ExperimentText(const ExperimentOutcome& experiment, char separator, int columns) {
    // The minimum is applied while the value is still an int: a negative width cast to std::size_t
    // would become enormous.
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 20));
    std::string text = Wrapped(
        "Wynik: sześciu pisarzy zmieniało wspólną liczbę, każdym sposobem "
        "przez " +
            Duration(experiment.SecondsPerWay, separator) + ".",
        width);
    for (const WayOutcome& way : experiment.Ways) {
        text += Wrapped(WayFinding(way, separator) + ".", width, "  ", "    ");
    }
    text += "\nSzczegóły\n" + Wrapped(InstrumentsNote(), width);
    for (const WayOutcome& way : experiment.Ways) {
        text +=
            "\n" + Wrapped(std::string(GuardName(way.Way)) + ": " + GuardLesson(way.Way), width);
        text += WriterTable(way, separator);
        // The sign between the final value and the sum compares those two numbers only. Losses
        // that cancel out, such as +5 and -5, still give "=", so the count of lost changes has to
        // be read beside it.
        text += Wrapped(
            "razem " + Whole(static_cast<double>(way.Passes())) + " zmian (" +
                Decimal(way.ChangesPerMillisecond(), 1, separator) + " na ms), utracone " +
                LostText(way, separator) + "; wartość końcowa " + Whole(way.FinalValue) +
                (way.FinalValue == way.SumOfChanges() ? " = " : " ≠ ") + "suma zmian " +
                Whole(way.SumOfChanges()) + "; sprawiedliwość " + FairnessText(way, separator) +
                "; czas procesora " + Duration(way.CpuSeconds, separator),
            width, "  ", "    ");
        if (way.TakesLock()) {
            text += HoldingText(way, width);
        }
        text += LineageText(way, separator, width);
    }

    // The columns are 9, 10, 10, 11, 9 and 10 wide, 59 together, and the rows below repeat these
    // widths.
    text += "\nsposób   " + Aligned("zmiany/ms", 10) + Aligned("utracone", 10) +
            Aligned("sprawiedl.", 11) + Aligned("przerwa", 9) + Aligned("procesor", 10) + "\n";
    bool partial = false;
    for (const WayOutcome& way : experiment.Ways) {
        // The table has one gap a way, the longest of any of its writers.
        double longest = 0;
        for (const WriterOutcome& writer : way.Writers) {
            longest = std::max(longest, writer.LongestGapSeconds);
        }
        // Remembers whether any row carries a star, so that the footnote is printed only when
        // there is one to explain.
        partial = partial || !way.Changes.Complete;
        // After the lost count comes either a star or a blank, so that the digits stay aligned
        // between complete and partial ways.
        text +=
            LeftAligned(GuardName(way.Way), 9) +
            Aligned(Decimal(way.ChangesPerMillisecond(), 1, separator), 10) +
            Aligned(
                Whole(static_cast<double>(way.LostChanges())) + (way.Changes.Complete ? " " : "*"),
                10) +
            Aligned(FairnessText(way, separator), 11) + Aligned(Duration(longest, separator), 9) +
            Aligned(Duration(way.CpuSeconds, separator), 10) + "\n";
    }
    if (partial) {
        text += Wrapped(
            "(* utracone w tej części sposobu, którą obejmuje rodowód zmian; patrz "
            "wyżej)",
            width);
    }
    // The 6 in the formula is the number of writers written out, so the note must change if that
    // number does. Six writers with 10 changes each give 60² / (6 * 600) = 1; one writer with all
    // 60 gives 3600 / (6 * 3600) = 1/6.
    text += Wrapped(
        "(zmiany/ms: zmiany na milisekundę; sprawiedl.: sprawiedliwość, wskaźnik Jaina zmian "
        "pisarzy, (Σx)² / (6·Σx²), 1 to równo, 1/6 to wszystko u jednego; przerwa: najdłuższy "
        "czas pisarza bez zmiany; procesor: czas procesora w tym sposobie)",
        width);
    return text;
}
