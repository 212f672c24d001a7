/*
 * Asks the user to guess the speedup before the run and later sets the guess beside the result.
 * AskForGuess reads lines until one is a valid guess, is empty, or the input ends; GuessSentence
 * then names the guess, the measured speedup, the bound and what sets that bound.
 */
#include "comparebench/Guess.h"

#include <cmath>

#include "comparebench/TaskNames.h"
#include "platform/Console.h"
#include "reporting/NumberText.h"

namespace {

// "1 procesor", "2 procesory", "5 procesorów", "22 procesory".
std::string ProcessorsCounted(int count) {
    // The last two digits are needed for the teens: 22 takes "procesory", but 12 and 112 take
    // "procesorów".
    const int last = count % 10;
    const int lastTwo = count % 100;
    const char* form = count == 1                                                    ? "procesor"
                       : last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14) ? "procesory"
                                                                                     : "procesorów";
    return std::to_string(count) + " " + form;
}

}  // namespace

std::string Times(double value, char separator) {
    std::string text = Decimal(value, 2, separator);
    // Without this test a whole number such as 10 would lose its own zero. With it 2.50 becomes
    // 2.5 and 3.00 becomes 3.
    if (text.find(separator) != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == separator) {
            text.pop_back();
        }
    }
    return text + "×";
}

std::string GuessSentence(const Options& options, const Figures& figures, char separator) {
    if (!figures.Guess) {
        return {};
    }
    // What limits the bound: the processors, or the longest task, which runs whole on one.
    const bool processorsLimit = figures.Processors <= figures.Ceiling + 1e-9;
    const std::string why =
        processorsLimit
            ? "ma do użytku " + ProcessorsCounted(figures.Processors)
            : "najdłuższe zadanie (" + TaskNameOf(options, figures.LongestTaskNumber) + ", " +
                  Duration(figures.LongestTask, separator) +
                  ") musi się wykonać w całości na jednym procesorze, a cała praca to " +
                  Duration(figures.Work, separator);
    return "zgadywałeś " + Times(*figures.Guess, separator) + "; pięć wątków dało " +
           Decimal(figures.Speedup, 2, separator) + "×, a więcej niż " +
           Decimal(figures.Bound, 2, separator) + "×" + " ta maszyna dać nie może: " + why;
}

std::optional<double> AskForGuess(std::FILE* input, std::FILE* output) {
    for (;;) {
        WriteText(output,
                  "Zgadnij najpierw: ile razy szybciej policzy pięć wątków niż jeden? "
                  "(Enter pomija) ");
        FlushText(output);
        std::string line;
        // An int, so that EOF stays distinct from every character.
        int c = 0;
        while ((c = std::fgetc(input)) != EOF && c != '\n') {
            // Characters past 64 are still read, so they do not answer the next question; dropping
            // the carriage return accepts Windows line ends.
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
            // No Enter was typed, so the prompt's line is ended here.
            if (c == EOF) {
                WriteText(output, "\n");
            }
            return std::nullopt;
        }
        if (const std::optional<double> guess = GuessFrom(line)) {
            return guess;
        }
        WriteText(output, "To nie jest liczba większa od 0 i nie większa niż 1000.\n");
        // Asking again at the end of input would loop forever.
        if (c == EOF) {
            return std::nullopt;
        }
    }
}
