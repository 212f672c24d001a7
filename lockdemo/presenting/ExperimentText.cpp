#include "lockdemo/presenting/ExperimentText.h"

#include <algorithm>

#include "lockdemo/presenting/LineageText.h"
#include "reporting/NumberText.h"
#include "reporting/TextColumns.h"

namespace {

// Right-aligned in the width given, a space before it at least.
std::string Aligned(const std::string& text, std::size_t width) {
    return RightAligned(text, width, 1);
}

std::string Whole(double value) {
    return Decimal(value, 0, '.');
}

// One row of the per-writer table: its label, then a value for each writer.
template <class Value>
std::string WriterRow(const char* label, const WayOutcome& way, Value value) {
    std::string row = "  " + std::string(label);
    row = row + std::string(row.size() < 22 ? 22 - row.size() : 1, ' ');
    for (const WriterOutcome& writer : way.Writers) {
        row += Aligned(value(writer), 11);
    }
    return row + "\n";
}

// The lost changes, and where the lineage covers only the way's first part, that they
// are that part's.
std::string LostText(const WayOutcome& way, char separator) {
    const Lineage& lineage = way.Changes;
    return Whole(static_cast<double>(way.LostChanges())) +
           (lineage.Complete ? "" : " w pierwszych " + Duration(lineage.CoveredSeconds, separator));
}

std::string FairnessText(const WayOutcome& way, char separator) {
    return way.Passes() == 0 ? "brak zmian" : Decimal(way.Fairness(), 3, separator);
}

// What the lineage found: the lost changes against what the final value misses, whose
// were lost to whom, and the first lost change told step by step.
std::string LineageText(const WayOutcome& way, char separator) {
    const Lineage& lineage = way.Changes;
    std::string text;
    if (!lineage.Complete) {
        text += "  rodowód zmian obejmuje pierwsze " + Duration(lineage.CoveredSeconds, separator) +
                " (" + Whole(static_cast<double>(lineage.Stores)) +
                " zapisów): tyle zmieściła pamięć\n";
    }
    if (lineage.Unplaced > 0) {
        text += "  odczyty, których źródła nie dało się wskazać: " +
                Whole(static_cast<double>(lineage.Unplaced)) + "\n";
    }
    if (lineage.Lost == 0) {
        return text;
    }
    // Where the lineage covers only the way's first part, so do its figures.
    const std::string until =
        lineage.Complete ? "" : " do " + Duration(lineage.CoveredSeconds, separator);
    text +=
        "  przepadłe zmiany sumują się do " + Whole(static_cast<double>(lineage.LostSum)) +
        " = suma zmian" + until + " " + Whole(static_cast<double>(lineage.SumOfChanges)) +
        (lineage.Complete ? " - wartość końcowa "
                          : " - wartość po " + Duration(lineage.CoveredSeconds, separator) + " ") +
        Whole(lineage.FinalValue) + "\n";
    text += "  czyja zmiana przepadła (wiersz), czyim zapisem (kolumna):\n";
    for (const std::string& line : MatrixLines(lineage.OverwrittenBy, "    ")) {
        text += line + "\n";
    }
    if (!lineage.Examples.empty()) {
        const LineageExample& example = lineage.Examples.front();
        text += "  jak przepadła zmiana (pierwszy z " + std::to_string(lineage.Examples.size()) +
                " przykładów; ms od startu sposobu):\n";
        const std::vector<std::string> lines = ExampleSteps(example);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            text += Aligned(StepTime(example.Steps[i], separator), 16) + "  " + lines[i] + "\n";
        }
    }
    return text;
}

// Who held the lock: handoffs, the same writer again, and whose holding each failed try
// met.
std::string HoldingText(const WayOutcome& way) {
    const Holding& lock = way.Lock;
    std::string text =
        "  zamek przeszedł do innego pisarza " + Whole(static_cast<double>(lock.Handoffs)) +
        " razy, ten sam wziął go znowu " + Whole(static_cast<double>(lock.Reacquired)) + " razy\n";
    if (way.Way == Guard::TryEnter) {
        text +=
            "  kto trzymał zamek, gdy próba się nie udała (wiersz: próbujący, kolumna: "
            "trzymający; nieznany " +
            Whole(static_cast<double>(lock.FailedHolderUnknown)) + " razy):\n";
        for (const std::string& line : MatrixLines(lock.FailedWhileHeldBy, "    ")) {
            text += line + "\n";
        }
    }
    return text;
}

}  // namespace

std::string InstrumentsNote() {
    return "Każdy sposób zapisuje rodowód każdej zmiany (kto, co odczytał, co zapisał i kiedy), "
           "więc tempo to tempo przejść z tym zapisem;\nbez zamka zapis jest wymianą, która "
           "mówi, co nadpisała. Utracone to zmiany spoza rodowodu wartości końcowej.\nKto "
           "weźmie zamek, podpisuje się, a nieudana próba czyta podpis: to także zmienia tempo "
           "tryEnter, raz w górę, raz w dół.\n";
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

std::string ExperimentText(const ExperimentOutcome& experiment, char separator) {
    std::string text =
        "Eksperyment: sześciu pisarzy zmienia wspólną liczbę, każdym sposobem przez " +
        Duration(experiment.SecondsPerWay, separator) + "\n";
    text += InstrumentsNote();
    for (const WayOutcome& way : experiment.Ways) {
        text += "\n" + std::string(GuardName(way.Way)) + ": " + GuardLesson(way.Way) + "\n";
        std::string header = "  pisarz";
        header += std::string(22 - header.size(), ' ');
        for (std::size_t w = 1; w <= WriterCount; ++w) {
            header += Aligned(std::to_string(w), 11);
        }
        text += header + "\n";
        text += WriterRow("zmiany", way, [](const WriterOutcome& writer) {
            return Whole(static_cast<double>(writer.Changes));
        });
        text += WriterRow("nieudane próby", way, [](const WriterOutcome& writer) {
            return Whole(static_cast<double>(writer.FailedAttempts));
        });
        text += WriterRow("najdłuższa przerwa", way, [separator](const WriterOutcome& writer) {
            return Duration(writer.LongestGapSeconds, separator);
        });
        text += "  razem " + Whole(static_cast<double>(way.Passes())) + " zmian (" +
                Decimal(way.ChangesPerMillisecond(), 1, separator) + " na ms), utracone " +
                LostText(way, separator) + "; wartość końcowa " + Whole(way.FinalValue) +
                (way.FinalValue == way.SumOfChanges() ? " = " : " ≠ ") + "suma zmian " +
                Whole(way.SumOfChanges()) + "; sprawiedliwość " + FairnessText(way, separator) +
                "; czas procesora " + Duration(way.CpuSeconds, separator) + "\n";
        if (way.TakesLock()) {
            text += HoldingText(way);
        }
        text += LineageText(way, separator);
    }

    text +=
        "\nsposób      zmiany na ms  utracone   sprawiedliwość  najdłuższa przerwa  czas "
        "procesora\n";
    bool partial = false;
    for (const WayOutcome& way : experiment.Ways) {
        double longest = 0;
        for (const WriterOutcome& writer : way.Writers) {
            longest = std::max(longest, writer.LongestGapSeconds);
        }
        std::string name = GuardName(way.Way);
        name += std::string(10 - name.size(), ' ');
        partial = partial || !way.Changes.Complete;
        text +=
            name + Aligned(Decimal(way.ChangesPerMillisecond(), 1, separator), 14) +
            Aligned(
                Whole(static_cast<double>(way.LostChanges())) + (way.Changes.Complete ? " " : "*"),
                11) +
            Aligned(FairnessText(way, separator), 16) + Aligned(Duration(longest, separator), 20) +
            Aligned(Duration(way.CpuSeconds, separator), 16) + "\n";
    }
    if (partial) {
        text += "(* utracone w tej części sposobu, którą obejmuje rodowód zmian; patrz wyżej)\n";
    }
    text +=
        "(sprawiedliwość: wskaźnik Jaina zmian pisarzy, (Σx)² / (6·Σx²); 1 to równo, "
        "1/6 to wszystko u jednego)\n";
    return text;
}
