/*
 * Puts the user's guess into words beside the measured speedup, and asks for that guess on a
 * console. GuessSentence grows in steps: the guess against the result, a remark if five threads
 * were slower, then the machine's bound and what sets it. The tests for "slower" and "above the
 * bound" use values rounded to hundredths, so that the words agree with the printed numbers.
 * AskForGuess repeats its question until it gets a valid guess, a blank line or the end of input.
 */
#include "comparebench/presenting/Guess.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "comparebench/Options.h"
#include "comparebench/measuring/TaskNames.h"
#include "comparebench/presenting/Report.h"
#include "platform/Console.h"
#include "reporting/NumberText.h"

std::string Times(double value, char separator) {
    // Rounded to six significant digits, then written with as few digits as give that
    // back: 5 stays "5", 0.001 "0,001", 1.5 "1,5".
    std::array<char, 64> text{};
    // Scientific form with 5 decimals has one digit before the point, hence six in all: 1.23456789
    // becomes 1.23457e+00, and the fixed form below writes it as 1.23457.
    auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                 std::chars_format::scientific, 5);
    double rounded = 0;
    std::from_chars(text.data(), written.ptr, rounded);
    written =
        std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::fixed);
    std::string shown(text.data(), written.ptr);
    // to_chars writes a '.' whatever the locale, so the separator is put in by hand; whole numbers
    // have no point to replace.
    if (const std::size_t point = shown.find('.'); point != std::string::npos) {
        shown[point] = separator;
    }
    return shown + "×";
}

std::string GuessOpening(double guess, char separator) {
    return "przypuszczenie " + Times(guess, separator);
}

std::string GuessSentence(const Choices& choices, const Figures& figures, char separator) {
    if (!figures.Guess) {
        return {};
    }
    // Compared as the sentence shows them, to two decimals.
    const auto shown = [](double value) { return std::round(100 * value); };
    const double guess = *figures.Guess;
    // A gap under half a hundredth counts as equal: a guess of 2 against 1.996 is a match, against
    // 1.99 it is not.
    const std::string against = std::abs(guess - figures.Speedup) < 0.005
                                    ? "tyle, ile przypuszczenie"
                                : figures.Speedup < guess ? "mniej niż przypuszczenie"
                                                          : "więcej niż przypuszczenie";
    std::string sentence = GuessOpening(guess, separator) + "; pięć wątków dało " +
                           Decimal(figures.Speedup, SpeedupDecimals(figures), separator) + "× (" +
                           against + ")";
    // 0.996 rounds to 100 and passes as equal to one thread; 0.994 rounds to 99 and is called
    // later.
    if (shown(figures.Speedup) < 100) {
        sentence += ", czyli skończyło później niż jeden wątek";
    }
    // What limits the bound: the processors, or the longest task, which runs whole on one.
    const bool processorsLimit = figures.Processors <= figures.Ceiling + 1e-9;
    // With a ceiling of 3.1, 2 processors are the limit, while with 4 it is the longest task. A
    // tie goes to the processors.
    const std::string why =
        processorsLimit
            ? "ma do użytku " + Counted(figures.Processors, "procesor", "procesory", "procesorów")
            : "najdłuższe zadanie (" + TaskNameOf(choices, figures.LongestTaskNumber) + ", " +
                  Duration(figures.LongestTask, separator) +
                  ") musi się wykonać w całości na jednym procesorze, a cała praca to " +
                  Duration(figures.Work, separator);
    const std::string bound = Decimal(figures.Bound, 2, separator) + "×";
    // A speedup of 2.004 against a bound of 2 is not above it, since both are shown as 2,00.
    if (shown(figures.Speedup) <= shown(figures.Bound)) {
        return sentence + ", a więcej niż " + bound + " ta maszyna dać nie może: " + why;
    }
    // Above the bound the machine allows: something besides dividing the work made it, and
    // the warning says what was measured.
    sentence += ", więcej niż granica " + bound + ", na którą pozwalają same obliczenia, bo " +
                (processorsLimit ? "ta maszyna " : "") + why;
    const bool warned =
        std::any_of(figures.Warnings.begin(), figures.Warnings.end(),
                    [](const Warning& w) { return w.Kind.starts_with("overBound"); });
    // The clause points to a warning further down, so it is added only if one whose kind starts
    // with "overBound" exists.
    return sentence + (warned ? "; skąd ta nadwyżka, mówi uwaga niżej" : "");
}

std::optional<double> AskForGuess(std::FILE* input, std::FILE* output) {
    for (;;) {
        WriteText(output,
                  "Zgadnij najpierw: ile razy szybciej policzy pięć wątków niż jeden? "
                  "(Enter pomija) ");
        // The question ends without a line break, so it could stay in the buffer while the program
        // waits for an answer.
        FlushText(output);
        std::string line;
        int c = 0;
        // Reads to the end of the line even after 64 characters are kept, or the rest would be
        // taken as the next answer. Dropping '\r' lets Windows line ends through.
        while ((c = std::fgetc(input)) != EOF && c != '\n') {
            if (c != '\r' && line.size() < 64) {
                line += static_cast<char>(c);
            }
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        while (!line.empty() && line.front() == ' ') {
            line.erase(line.begin());
        }
        if (line.empty()) {
            // At the end of input no Enter has moved the cursor on, so the line is ended here.
            if (c == EOF) {
                WriteText(output, "\n");
            }
            return std::nullopt;
        }
        if (const std::optional<double> guess = GuessFrom(line)) {
            return guess;
        }
        WriteText(output, "To nie jest liczba większa od 0 i nie większa niż 1000.\n");
        // Without this stop, a bad last answer would make the loop ask an exhausted input forever.
        if (c == EOF) {
            return std::nullopt;
        }
    }
}
