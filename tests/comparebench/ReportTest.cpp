// How the report writes times and what it warns of.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "comparebench/Measurements.h"
#include "comparebench/Report.h"
#include "comparebench/ReportPage.h"
#include "comparebench/Warnings.h"
#include "reporting/NumberText.h"

namespace {

struct DurationCase {
    const char* name;
    double seconds;
    const char* expected;
};

void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << c.name;
}

class Durations : public testing::TestWithParam<DurationCase> {};

TEST_P(Durations, HaveThreeSignificantDigitsAndMillisecondsBelowASecond) {
    EXPECT_EQ(Duration(GetParam().seconds, ','), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Durations,
                         testing::Values(DurationCase{"tens_of_ms", 0.0417379, "41,7 ms"},
                                         DurationCase{"seconds", 1.33370, "1,33 s"},
                                         DurationCase{"tenth_of_a_ms", 0.00012, "0,120 ms"},
                                         DurationCase{"rounds_up_into_seconds", 0.99996, "1,00 s"},
                                         DurationCase{"rounds_up_into_ten_seconds", 9.9996,
                                                      "10,0 s"},
                                         DurationCase{"hundreds_of_seconds", 123.456, "123 s"},
                                         DurationCase{"the_warning_limit", 0.050, "50,0 ms"},
                                         DurationCase{"zero", 0, "0 ms"}),
                         [](const auto& info) { return info.param.name; });

// The order alternates after the warm-up pair.
TEST(Measurements, TheSequentialRunGoesFirstInTheWarmUpAndEveryOddPair) {
    const std::vector<bool> expected{true, true, false, true, false, true};
    for (int repetition = 0; repetition < 6; ++repetition) {
        EXPECT_EQ(SequentialFirst(repetition), expected[static_cast<std::size_t>(repetition)])
            << repetition;
    }
}

struct WarningCase {
    const char* name;
    double speedup;
    std::vector<double> pairRatios;
    double sequentialMedian;
    std::optional<OthersUse> others;
    // Each warning's kind and the start of its text.
    std::vector<std::pair<std::string, std::string>> warnings;
    // Task 3's processor time in one thread and in five.
    std::pair<double, double> taskCpu{0.5, 0.5};
    // The five tasks' blocked time, all in task 4, in one thread.
    double sequentialBlocked = 0;
    // The tasks' own work in one thread (0: not known).
    double work = 0;
};

void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.name;
}

class Warned : public testing::TestWithParam<WarningCase> {};

TEST_P(Warned, OnlyOfWhatMakesTheFiguresDoubtful) {
    const WarningCase& c = GetParam();
    Figures figures;
    figures.Processors = 2;
    figures.Bound = 2;
    figures.Speedup = c.speedup;
    figures.PairRatios = c.pairRatios;
    DeriveInterval(figures);
    figures.Sequential = {c.sequentialMedian, c.sequentialMedian, c.sequentialMedian, 1};
    figures.Threaded = {c.sequentialMedian / c.speedup, c.sequentialMedian / c.speedup,
                        c.sequentialMedian / c.speedup, 1};
    figures.Tasks[3].Sequential.BlockedSeconds = c.sequentialBlocked;
    figures.Work = c.work;
    figures.Others = c.others;
    figures.CpuResolutionSeconds = 1e-9;
    figures.Tasks[2].Sequential.CpuSeconds = c.taskCpu.first;
    figures.Tasks[2].Threaded.CpuSeconds = c.taskCpu.second;
    const std::vector<Warning> warnings = WarningsOf(Options{}, figures, ',');
    ASSERT_EQ(warnings.size(), c.warnings.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_EQ(warnings[i].Kind, c.warnings[i].first);
        EXPECT_EQ(warnings[i].Text.rfind(c.warnings[i].second, 0), 0u) << warnings[i].Text;
    }
    // The result files are named as a cause only where the blocked time shows it.
    for (const Warning& warning : warnings) {
        EXPECT_EQ(warning.Text.find("zapis plików z wynikami") != std::string::npos,
                  c.sequentialBlocked > 0)
            << warning.Text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Warned,
    testing::Values(
        // Others took 2 % of the processors' time: no disturbance to speak of.
        WarningCase{"trustworthy", 1.9, {1.85, 1.95}, 1.2, OthersUse{0.05, 2.4}, {}},
        // Over the bound, but the interval 1.9 … 2.3 holds it: noise, said so.
        WarningCase{"over_the_bound_within_the_interval",
                    2.1,
                    {1.9, 2.3},
                    1.2,
                    std::nullopt,
                    {{"overBoundNoise",
                      "przyspieszenie 2,10 jest ponad granicą maszyny 2,00, ale "
                      "przedział 1,90 … 2,30 ją obejmuje"}}},
        // The whole interval above the bound while others used a fifth of the processors:
        // the threads took a larger share of them, never called noise.
        WarningCase{"over_the_bound_with_others_on_the_processors",
                    2.6,
                    {2.4, 2.5, 2.6, 2.7, 2.9},
                    1.2,
                    OthersUse{0.5, 2.4},
                    {{"overBoundShare",
                      "zmierzone przyspieszenie 2,60 przekracza granicę maszyny "
                      "2,00 (przedział 2,40 … 2,90 leży cały ponad nią)"},
                     {"busy", "maszyna była zajęta"}}},
        // Above the bound on a quiet machine, 0.25 s blocked in one thread against a gap
        // of 1.2 - 2 · 0.5 = 0.2 s: the result files' overlap is named.
        WarningCase{"over_the_bound_by_the_files",
                    2.4,
                    {2.3, 2.4, 2.5},
                    1.2,
                    std::nullopt,
                    {{"overBound", "zmierzone przyspieszenie 2,40"}},
                    {0.5, 0.5},
                    0.25},
        WarningCase{
            "impossible",
            24.44,
            {20.0, 25.0, 24.44},
            0.0135,
            std::nullopt,
            {{"overBound", "zmierzone przyspieszenie 24,44 przekracza granicę maszyny 2,00"},
             {"short", "przebieg jednowątkowy trwa tylko 13,5 ms"}}},
        WarningCase{"one_pair_over_the_bound",
                    2.01,
                    {2.01},
                    1.2,
                    std::nullopt,
                    {{"overBound", "zmierzone przyspieszenie 2,01"}}},
        // Tiny tasks that waited long for the processor: short by their own work.
        WarningCase{"short_work_made_long_by_waiting",
                    1.2,
                    {1.1, 1.2, 1.3},
                    0.0676,
                    std::nullopt,
                    {{"short",
                      "przebieg jednowątkowy trwa tylko 10,9 ms własnej pracy zadań (z "
                      "czekaniem na procesor 67,6 ms)"}},
                    {0.5, 0.5},
                    0,
                    0.0109},
        // Others took 1.2 s of 2.4 s of the processors' time.
        WarningCase{"busy_machine",
                    1.5,
                    {1.4, 1.6},
                    1.2,
                    OthersUse{1.2, 2.4},
                    {{"busy", "maszyna była zajęta: inne programy zajęły 50 % czasu procesorów"}}},
        // The same term took 7.12 s of processor time alone and 5.56 s among the threads.
        WarningCase{"unequal_processors",
                    1.39,
                    {1.11, 1.42},
                    7.8,
                    std::nullopt,
                    {{"unequalProcessors",
                      "to samo zadanie (3: Fibonacci 40) zajęło procesor na 7,12 s w jednym "
                      "wątku, a na 5,56 s w pięciu"}},
                    {7.12, 5.56}},
        // Within a tenth: the processor clock's own spread.
        WarningCase{"processor_time_within_a_tenth",
                    1.9,
                    {1.85, 1.95},
                    1.2,
                    std::nullopt,
                    {},
                    {0.62, 0.66}},
        // Too short for the processor clock to tell.
        WarningCase{"processor_time_of_a_short_task",
                    1.9,
                    {1.85, 1.95},
                    1.2,
                    std::nullopt,
                    {},
                    {0.010, 0.005}}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// The page says in a word when the threads lost, and does not when they won.
TEST(ComparisonPage, SaysSlowerInAWordWhenTheThreadsLost) {
    Comparison comparison;
    Repetition run;
    run.Seconds = 1;
    comparison.Sequential = {run};
    comparison.Threaded = {run};
    for (const auto& [speedup, slower] : {std::pair{0.93, true}, std::pair{1.93, false}}) {
        Figures figures = FiguresOf(comparison, 2, 2);
        figures.Speedup = speedup;
        const std::string page = ComparisonPage(Options{}, comparison, figures,
                                                ScalingOf(figures, {}), Provenance{}, ',');
        EXPECT_EQ(page.find(", czyli wolniej") != std::string::npos, slower) << speedup;
    }
}

}  // namespace

namespace {

// The interval said in words: its coverage, its verdict, and what more pairs would do.
TEST(IntervalText, SaysHowSureAndWhatWouldDecide) {
    struct Case {
        std::vector<double> ratios;
        const char* expected;
    };
    const Case cases[] = {
        {{1.4, 1.2, 1.3},
         "mediana stosunków w parach leży w przedziale 1,20 … 1,40 z pewnością 75,0 % (3 pary): "
         "wątki są szybsze (pewność 95 % daje dopiero 6 par: --runs 6)"},
        {{0.9, 0.8, 0.7, 0.85, 0.95, 0.75},
         "mediana stosunków w parach leży w przedziale 0,70 … 0,95 z pewnością 96,9 % (6 par): "
         "wątki są wolniejsze"},
        // The median 1.2 is 0.2 from 1, the interval reaches 0.3 from it: about
        // 5 · (0.3 / 0.2)² = 11.25 pairs would bring it to 1.
        {{0.9, 1.1, 1.2, 1.3, 1.5},
         "mediana stosunków w parach leży w przedziale 0,90 … 1,50 z pewnością 93,8 % (5 par): "
         "nie wiadomo, czy wątki są szybsze, bo przedział obejmuje 1; rozstrzygnie to około 12 "
         "par (--runs 12)"},
        {{1.0, 1.0, 1.0},
         "mediana stosunków w parach leży w przedziale 1,00 … 1,00 z pewnością 75,0 % (3 pary): "
         "nie wiadomo, czy wątki są szybsze, bo przedział obejmuje 1; żadna liczba par tego nie "
         "rozstrzygnie"}};
    for (const Case& c : cases) {
        Figures figures;
        figures.PairRatios = c.ratios;
        DeriveInterval(figures);
        EXPECT_EQ(IntervalText(figures, ','), c.expected);
    }
}

}  // namespace
