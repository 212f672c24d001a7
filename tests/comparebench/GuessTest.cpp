// The guess: the forms a user writes it in, the sentence on its gap from the measurement
// and the bound, and the question the menu entries ask.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "comparebench/Guess.h"
#include "comparebench/Options.h"

namespace {

TEST(Guess, IsTakenWithEitherDecimalSeparator) {
    for (const auto& [text, value] :
         {std::pair{"5", 5.0}, std::pair{"1.5", 1.5}, std::pair{"1,5", 1.5},
          std::pair{"1000", 1000.0}, std::pair{"0.01", 0.01}}) {
        const char* argv[] = {"comparebench", "--guess", text};
        const OptionsVerdict verdict = ReadOptions(3, argv);
        ASSERT_TRUE(verdict.Run) << text;
        EXPECT_EQ(verdict.Run->Guess, value) << text;
    }
}

// The gap said in one sentence, with what limits the bound: the processors, or the
// longest task when the work is too uneven to fill them.
TEST(Guess, IsSetBesideTheMeasurementAndWhatLimitsIt) {
    Figures figures;
    figures.Guess = 5;
    figures.Speedup = 1.88;
    figures.Processors = 2;
    figures.Bound = 2;
    figures.Ceiling = 2.94;
    EXPECT_EQ(GuessSentence(Options{}, figures, ','),
              "zgadywałeś 5×; pięć wątków dało 1,88×, a więcej niż 2,00× ta maszyna dać nie "
              "może: ma do użytku 2 procesory");
    figures.Processors = 8;
    figures.Bound = 2.94;
    figures.LongestTaskNumber = 3;
    figures.LongestTask = 0.5;
    figures.Work = 1.47;
    figures.Guess = 7.5;
    EXPECT_EQ(GuessSentence(Options{}, figures, ','),
              "zgadywałeś 7,5×; pięć wątków dało 1,88×, a więcej niż 2,94× ta maszyna dać nie "
              "może: najdłuższe zadanie (3: Fibonacci 40, 500 ms) musi się wykonać w całości "
              "na jednym procesorze, a cała praca to 1,47 s");
    figures.Guess.reset();
    EXPECT_EQ(GuessSentence(Options{}, figures, ','), "");
}

// One line is read: Enter skips, a wrong answer is asked again, the input's end skips.
TEST(Guess, IsAskedForInOneLine) {
    struct Case {
        const char* typed;
        std::optional<double> expected;
        int questions;
    };
    for (const Case& c :
         {Case{"3\n", 3.0, 1}, Case{"\n", std::nullopt, 1}, Case{"  2,5 \r\n", 2.5, 1},
          Case{"dużo\n4\n", 4.0, 2}, Case{"", std::nullopt, 1}, Case{"0\n", std::nullopt, 2}}) {
        std::FILE* input = std::tmpfile();
        std::FILE* output = std::tmpfile();
        ASSERT_TRUE(input && output);
        std::fputs(c.typed, input);
        std::rewind(input);
        EXPECT_EQ(AskForGuess(input, output), c.expected) << c.typed;
        std::rewind(output);
        std::string said;
        for (int ch = 0; (ch = std::fgetc(output)) != EOF;) {
            said += static_cast<char>(ch);
        }
        int questions = 0;
        for (std::size_t at = said.find("Zgadnij"); at != std::string::npos;
             at = said.find("Zgadnij", at + 1)) {
            ++questions;
        }
        EXPECT_EQ(questions, c.questions) << said;
        std::fclose(input);
        std::fclose(output);
    }
}

}  // namespace
