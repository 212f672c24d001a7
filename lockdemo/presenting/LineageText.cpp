/*
 * Puts a lineage into Polish lines without line ends or wrapping, so the caller decides on the
 * layout. The steps' texts and their times come from separate functions, which a caller joins by
 * the step's index; the tables come out as finished rows under a heading.
 */
#include "lockdemo/presenting/LineageText.h"

#include "reporting/NumberText.h"
#include "reporting/TextColumns.h"

namespace {

std::string WholeText(double value) {
    return Decimal(value, 0, '.');
}

std::string SourceText(const LineageSource& source) {
    // Writers are numbered from 1, and 0 marks a value that no writer stored.
    return source.Writer == 0 ? "(wartość początkowa)"
                              : "(zapis pisarza " + std::to_string(source.Writer) + ")";
}

}  // namespace

std::string SignedChange(std::int64_t change) {
    // std::to_string already writes the minus, and zero stays without a sign.
    return change > 0 ? "+" + std::to_string(change) : std::to_string(change);
}

std::vector<std::string> ExampleSteps(const LineageExample& example) {
    std::vector<std::string> lines;
    for (const LineageStep& step : example.Steps) {
        // A skipped run still gives one line, which keeps the result parallel to example.Steps.
        if (step.Skipped > 0) {
            lines.push_back("… (pominięto " +
                            Counted(static_cast<int>(step.Skipped), "zapis", "zapisy", "zapisów") +
                            ")");
            continue;
        }
        const std::string writer = "pisarz " + std::to_string(step.Writer);
        if (!step.Store) {
            lines.push_back(writer + " odczytał " + WholeText(step.Value) + " " +
                            SourceText(step.From));
            continue;
        }
        std::string line =
            writer + " zapisał " + WholeText(step.Value) + " (" + SignedChange(step.Change) + ")";
        // Time and writer together identify the overwriting store, as two writers could store at
        // the same nanosecond.
        if (step.AtNs == example.Overwrite.AtNs && step.Writer == example.Overwrite.Writer) {
            line += ": zmiana pisarza " + std::to_string(example.Lost.Writer) + " (" +
                    SignedChange(example.Lost.Change) + ") przepadła";
        }
        lines.push_back(line);
    }
    return lines;
}

std::string StepTime(const LineageStep& step, char separator) {
    // Nanoseconds to milliseconds: 12 500 000 becomes 12.500 with '.' as the separator.
    return Decimal(static_cast<double>(step.AtNs) / 1e6, 3, separator) + " ms";
}

std::vector<std::string> MatrixLines(const WriterMatrix& matrix, const std::string& indent) {
    std::vector<std::string> lines;
    std::string header = indent + "pisarz";
    for (std::size_t c = 1; c <= matrix.size(); ++c) {
        header += RightAligned(std::to_string(c), 8, 1);
    }
    lines.push_back(header);
    for (std::size_t r = 0; r < matrix.size(); ++r) {
        // Six columns, the width of "pisarz" in the heading, so that the counts stand under their
        // writers' numbers.
        std::string line = indent + RightAligned(std::to_string(r + 1), 6, 1);
        for (const std::uint64_t count : matrix[r]) {
            line += RightAligned(WholeText(static_cast<double>(count)), 8, 1);
        }
        lines.push_back(line);
    }
    return lines;
}
