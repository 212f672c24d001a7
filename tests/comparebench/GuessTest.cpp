// The guess: the forms a user writes it in, the sentence on its gap from the measurement
// and the bound, and the question the menu entries ask.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "comparebench/Options.h"
#include "comparebench/presenting/Guess.h"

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

// A guess is shown with the digits it has: the smallest accepted is not "0×".
TEST(Guess, IsShownWithTheDigitsItHas) {
    for (const auto& [value, shown] :
         {std::pair{5.0, "5×"}, std::pair{1.5, "1,5×"}, std::pair{0.001, "0,001×"},
          std::pair{0.01, "0,01×"}, std::pair{1000.0, "1000×"}, std::pair{2.345, "2,345×"},
          std::pair{1e-5, "0,00001×"}, std::pair{1.0 / 3, "0,333333×"}}) {
        EXPECT_EQ(Times(value, ','), shown) << value;
    }
}

struct SentenceCase {
    const char* name;
    double guess;
    double speedup;
    int processors;
    double bound;
    std::vector<std::string> warningKinds;
    const char* expected;
};

void PrintTo(const SentenceCase& c, std::ostream* os) {
    *os << c.name;
}

class GuessSentences : public testing::TestWithParam<SentenceCase> {};

// The gap said in one sentence that holds whatever the guess and the measurement are,
// with what limits the bound: the processors, or the longest task when the work is too
// uneven to fill them (the ceiling 2.94 below 8 processors).
TEST_P(GuessSentences, ReadTrue) {
    const SentenceCase& c = GetParam();
    Figures figures;
    figures.Guess = c.guess;
    figures.Speedup = c.speedup;
    figures.Processors = c.processors;
    figures.Bound = c.bound;
    figures.Ceiling = 2.94;
    figures.LongestTaskNumber = 3;
    figures.LongestTask = 0.5;
    figures.Work = 1.47;
    for (const std::string& kind : c.warningKinds) {
        figures.Warnings.push_back({kind, ""});
    }
    EXPECT_EQ(GuessSentence(Options{}, figures, ','), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuessSentences,
    testing::Values(
        SentenceCase{
            "guess_above_the_measurement",
            5,
            1.88,
            2,
            2,
            {},
            "przypuszczenie 5×; pięć wątków dało 1,88× (mniej niż przypuszczenie), a więcej niż "
            "2,00× ta maszyna dać nie może: ma do użytku 2 procesory"},
        SentenceCase{
            "guess_below_the_measurement",
            1.2,
            1.88,
            2,
            2,
            {},
            "przypuszczenie 1,2×; pięć wątków dało 1,88× (więcej niż przypuszczenie), a więcej "
            "niż 2,00× ta maszyna dać nie może: ma do użytku 2 procesory"},
        SentenceCase{
            "guess_met",
            1.9,
            1.9049,
            2,
            2,
            {},
            "przypuszczenie 1,9×; pięć wątków dało 1,90× (tyle, ile przypuszczenie), a więcej niż "
            "2,00× ta maszyna dać nie może: ma do użytku 2 procesory"},
        SentenceCase{"slower_than_one_thread",
                     2,
                     0.85,
                     2,
                     2,
                     {},
                     "przypuszczenie 2×; pięć wątków dało 0,85× (mniej niż przypuszczenie), czyli "
                     "skończyło później niż jeden wątek, a więcej niż 2,00× ta maszyna dać nie "
                     "może: ma do użytku 2 procesory"},
        SentenceCase{
            "the_longest_task_limits",
            7.5,
            1.88,
            8,
            2.94,
            {},
            "przypuszczenie 7,5×; pięć wątków dało 1,88× (mniej niż przypuszczenie), a więcej "
            "niż 2,94× ta maszyna dać nie może: najdłuższe zadanie (3: Fibonacci 40, 500 "
            "ms) musi się wykonać w całości na jednym procesorze, a cała praca to 1,47 s"},
        // Above the bound the measurement is not what "cannot" allows: said as what it is,
        // with the warning that names the cause.
        SentenceCase{
            "above_the_bound_of_one_processor",
            5,
            1.47,
            1,
            1,
            {"overBoundShare", "busy"},
            "przypuszczenie 5×; pięć wątków dało 1,47× (mniej niż przypuszczenie), więcej niż "
            "granica 1,00×, na którą pozwalają same obliczenia, bo ta maszyna ma do "
            "użytku 1 procesor; skąd ta nadwyżka, mówi uwaga niżej"},
        SentenceCase{
            "above_the_bound_of_the_longest_task",
            2,
            3.1,
            8,
            2.94,
            {"overBoundNoise"},
            "przypuszczenie 2×; pięć wątków dało 3,10× (więcej niż przypuszczenie), więcej niż "
            "granica 2,94×, na którą pozwalają same obliczenia, bo najdłuższe zadanie (3: "
            "Fibonacci 40, 500 ms) musi się wykonać w całości na jednym procesorze, a "
            "cała praca to 1,47 s; skąd ta nadwyżka, mówi uwaga niżej"},
        // Equal to the bound as shown: not above it.
        SentenceCase{
            "at_the_bound",
            3,
            2.004,
            2,
            2,
            {},
            "przypuszczenie 3×; pięć wątków dało 2,00× (mniej niż przypuszczenie), a więcej niż "
            "2,00× ta maszyna dać nie może: ma do użytku 2 procesory"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Guess, NoSentenceWithoutAGuess) {
    EXPECT_EQ(GuessSentence(Options{}, Figures{}, ','), "");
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
