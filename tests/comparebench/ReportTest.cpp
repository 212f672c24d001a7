// How the report writes times and what it warns of.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "comparebench/Options.h"
#include "comparebench/figures/Warnings.h"
#include "comparebench/measuring/Measurements.h"
#include "comparebench/presenting/Report.h"
#include "comparebench/presenting/ReportPage.h"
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
    // What the first warning must say of the cause measured, or of the figures that
    // make it doubtful: every row with a warning names it.
    const char* cause = nullptr;
    // The five tasks' time waiting for a processor, all in task 4, in one thread.
    double sequentialReady = 0;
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
    figures.Tasks[3].Sequential.ReadySeconds = c.sequentialReady;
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
    if (!warnings.empty()) {
        ASSERT_NE(c.cause, nullptr) << "the row names no cause: " << warnings[0].Text;
        ASSERT_GT(std::string(c.cause).size(), 20u) << c.cause;
        EXPECT_NE(warnings[0].Text.find(c.cause), std::string::npos) << warnings[0].Text;
    } else {
        EXPECT_EQ(c.cause, nullptr) << "no warning, yet the row names a cause";
    }
    // How to compare the speedup is said once, in one warning; another refers to it.
    EXPECT_LE(std::count_if(warnings.begin(), warnings.end(),
                            [](const Warning& warning) {
                                return warning.Text.find("porównuj") != std::string::npos;
                            }),
              1)
        << warnings[0].Text;
    for (const Warning& warning : warnings) {
        // The result files are named as a cause only where the blocked time shows it.
        EXPECT_EQ(warning.Text.find("zapis plików z wynikami") != std::string::npos,
                  c.sequentialBlocked > 0)
            << warning.Text;
        // The whole interval above the bound is never noise, and neither is what the
        // scheduler or the processors' speed did.
        if (warning.Kind != "overBoundNoise" || c.others) {
            EXPECT_EQ(warning.Text.find("szum"), std::string::npos) << warning.Text;
        }
        // Other programs are blamed only where they were measured as present.
        if (!c.others || c.others->Share() < OthersPresentShare) {
            EXPECT_EQ(warning.Text.find("nne programy"), std::string::npos) << warning.Text;
        }
        // Neither ratio is said to explain nothing where one alone passes its tolerance:
        // the threads' processors against the one thread's (speedup · CpuFive / CpuOne
        // here), or the same work's processor time alone against among the threads.
        if (warning.Text.find("Ani to, ile procesora") != std::string::npos) {
            EXPECT_LE(c.speedup * c.taskCpu.second / c.taskCpu.first, 2 * (1 + BoundTolerance));
            EXPECT_LE(c.taskCpu.first / c.taskCpu.second, 1 + UnequalProcessorTime);
        }
        // The share of one thread is told in processors, not against all the processors.
        if (warning.Kind == "overBoundShare") {
            EXPECT_NE(warning.Text.find("Inne programy zajmowały"), std::string::npos);
        }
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
                      "przedział 1,90 … 2,30 ją obejmuje"}},
                    {0.5, 0.5},
                    0,
                    0,
                    "ją obejmuje: nadwyżka mieści się w rozrzucie par, więc może być tylko szumem "
                    "pomiaru, a zyskiem z podziału pracy nie jest. Zmierzono: jeden wątek miał "
                    "średnio 0,42 procesora, a pięć wątków 0,88 procesora"},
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
                     {"busy", "maszyna była zajęta"}},
                    {0.5, 0.5},
                    0,
                    0,
                    // 0.5 s of processor time in 1.2 s and in 1.2 / 2.6 s.
                    "jeden wątek miał średnio 0,42 procesora, a pięć wątków 1,08 procesora (z 2 "
                    "procesorów do użytku), 2,60 raza tyle, więcej niż granica 2,00."},
        // Others used 6 % of the processors, but the one thread had nearly a whole
        // processor (0.98), and five threads 0.98 as well: the share makes up nothing. The
        // same work took 1.18 s of processor time alone and 525 ms among the threads, 2.24
        // times as much: that is the speedup, and what is named.
        WarningCase{"over_the_bound_by_the_same_work_taking_longer_alone",
                    2.24,
                    {2.1, 2.2, 2.24, 2.3, 2.4},
                    1.2,
                    OthersUse{0.15, 2.4},
                    {{"overBound", "zmierzone przyspieszenie 2,24 przekracza granicę maszyny"},
                     {"unequalProcessors", "to samo zadanie (3: Fibonacci 40) zajęło procesor"}},
                    {1.176, 0.525},
                    0,
                    0,
                    "To samo obliczenie zajęło procesor na 1,18 s w jednym wątku, a na 525 ms w "
                    "pięciu (sumy po pięciu zadaniach): procesory liczyły z nierówną szybkością"},
        // Both: one thread had half a processor, five threads 1.1 of them, 2.2 times as
        // much, and the same work took 1.3 times as long alone.
        WarningCase{"over_the_bound_by_the_share_and_the_same_work_taking_longer_alone",
                    2.86,
                    {2.7, 2.8, 2.86, 2.9, 3.0},
                    1.2,
                    OthersUse{0.5, 2.4},
                    {{"overBoundShare", "zmierzone przyspieszenie 2,86"},
                     {"unequalProcessors", "to samo zadanie"},
                     {"busy", "maszyna była zajęta"}},
                    {0.6, 0.462},
                    0,
                    0,
                    "jeden wątek miał średnio 0,50 procesora, a pięć wątków 1,10 procesora (z 2 "
                    "procesorów do użytku), 2,20 raza tyle, więcej niż granica 2,00. Wątki wzięły "
                    "więcej procesora innym programom: to prawdziwa lekcja o wątkach, ale nie zysk "
                    "z podziału pracy. Do tego to samo obliczenie zajęło procesor na 600 ms w "
                    "jednym wątku, a na 462 ms w pięciu"},
        // Others present, one thread at 0.95 of a processor, five threads' processors 2.03
        // times the one thread's and the same work 6 % longer alone: each within what the
        // clocks tell, so neither is named as the cause, and the figures are said.
        WarningCase{
            "over_the_bound_with_no_cause_measured",
            2.15,
            {2.1, 2.15, 2.2},
            1.2,
            OthersUse{0.15, 2.4},
            {{"overBound", "zmierzone przyspieszenie 2,15"}},
            {1.14, 1.0755},
            0,
            0,
            "Ani to, ile procesora miały wątki, ani czas procesora tych samych obliczeń nie "
            "różnią się na tyle, by każde z osobna to tłumaczyło: jeden wątek miał średnio "
            "0,95 procesora, a pięć wątków 1,93 procesora (z 2 procesorów do użytku), a "
            "to samo obliczenie zajęło procesor na 1,14 s w jednym wątku, a na 1,08 s w "
            "pięciu"},
        // A quiet machine, one thread at 0.92 of a processor, five threads at 1.98, the
        // same work's processor time alike: the processors the threads had, 2.15 times the
        // one thread's, make up the whole speedup, and the one thread's waiting for a
        // processor (90 ms) and its blocked time (5 ms) say why it fell short of one.
        WarningCase{"over_the_bound_by_the_one_thread_short_of_a_processor",
                    2.15,
                    {2.1, 2.15, 2.2},
                    1.2,
                    std::nullopt,
                    {{"overBound", "zmierzone przyspieszenie 2,15"}},
                    {1.104, 1.104},
                    0.005,
                    0,
                    "leży cały ponad nią): tyle same obliczenia zyskać nie mogą. Pięć wątków miało "
                    "2,15 raza tyle procesora co jeden wątek, więcej niż granica 2,00: jeden wątek "
                    "miał średnio 0,92 procesora, a pięć wątków 1,98 procesora (z 2 procesorów do "
                    "użytku), a to samo obliczenie zajęło procesor na 1,10 s w jednym wątku, a na "
                    "1,10 s w pięciu (sumy po pięciu zadaniach). Jeden wątek nie miał całego "
                    "procesora, bo jego zadania czekały na procesor łącznie 90,0 ms, a zablokowane "
                    "były łącznie 5,00 ms (zapis plików z wynikami). Przyspieszenie ponad granicę "
                    "bierze się z tego braku, nie z podziału pracy.",
                    0.09},
        // Others present (6 %) and one thread at 0.85 of a processor, but blocked longer
        // (100 ms) than it waited for one (50 ms), and too little to make up the gap of
        // 1.2 - 2 · 1.2 / 2.3 = 157 ms: neither the threads' larger share nor the files, yet
        // the processors the threads had, 2.30 times the one thread's, are named.
        WarningCase{
            "over_the_bound_by_the_one_thread_blocked_more_than_it_waited",
            2.3,
            {2.2, 2.3, 2.4},
            1.2,
            OthersUse{0.15, 2.4},
            {{"overBound", "zmierzone przyspieszenie 2,30"}},
            {1.02, 1.02},
            0.1,
            0,
            "Pięć wątków miało 2,30 raza tyle procesora co jeden wątek, więcej niż granica "
            "2,00: jeden wątek miał średnio 0,85 procesora, a pięć wątków 1,96 procesora (z "
            "2 procesorów do użytku), a to samo obliczenie zajęło procesor na 1,02 s w "
            "jednym wątku, a na 1,02 s w pięciu (sumy po pięciu zadaniach). Jeden wątek nie "
            "miał całego procesora, bo jego zadania czekały na procesor łącznie 50,0 ms, a "
            "zablokowane były łącznie 100 ms (zapis plików z wynikami); na procesor "
            "czekały, gdy inne programy zajmowały 6 % czasu procesorów.",
            0.05},
        // The interval holds the bound, but the threads' larger share was measured: said,
        // not called noise.
        WarningCase{"over_the_bound_within_the_interval_with_the_share_measured",
                    2.2,
                    {1.9, 2.5},
                    1.2,
                    OthersUse{0.5, 2.4},
                    {{"overBoundNoise",
                      "przyspieszenie 2,20 jest ponad granicą maszyny 2,00, ale przedział 1,90 … "
                      "2,50 ją obejmuje, więc nie wiadomo, czy ją naprawdę przekracza. Inne "
                      "programy zajmowały 21 % czasu procesorów"},
                     {"busy", "maszyna była zajęta"}},
                    {0.5, 0.5},
                    0,
                    0,
                    "jeden wątek miał średnio 0,42 procesora, a pięć wątków 0,92 procesora"},
        // Above the bound on a quiet machine, 0.25 s blocked in one thread against a gap
        // of 1.2 - 2 · 0.5 = 0.2 s: the result files' overlap is named.
        WarningCase{"over_the_bound_by_the_files",
                    2.4,
                    {2.3, 2.4, 2.5},
                    1.2,
                    std::nullopt,
                    {{"overBound", "zmierzone przyspieszenie 2,40"}},
                    {0.5, 0.5},
                    0.25,
                    0,
                    "Zadania w jednym wątku były zablokowane łącznie 250 ms (zapis plików z "
                    "wynikami, który w jednym wątku czeka na dysk zadanie po zadaniu, a w pięciu "
                    "wątkach nakłada się na siebie)"},
        // The same, with others on the processors (6 %): the one thread had less than
        // a processor because it was blocked, not because it waited for one, so the
        // files are named, not the threads' share.
        WarningCase{"over_the_bound_by_the_files_with_others_present",
                    2.4,
                    {2.3, 2.4, 2.5},
                    1.2,
                    OthersUse{0.15, 2.4},
                    {{"overBound", "zmierzone przyspieszenie 2,40"}},
                    {0.5, 0.5},
                    0.25,
                    0,
                    "zapis plików z wynikami"},
        WarningCase{
            "impossible",
            24.44,
            {20.0, 25.0, 24.44},
            0.0135,
            std::nullopt,
            {{"overBound", "zmierzone przyspieszenie 24,44 przekracza granicę maszyny 2,00"},
             {"short", "przebieg jednowątkowy trwa tylko 13,5 ms"}},
            // 0.5 s of processor time in a run of 13.5 ms: a clock that disagrees, not a
            // cause, and said so.
            {0.5, 0.5},
            0,
            0,
            "Czas procesora zadań nie pasuje do czasu przebiegu: wychodzi, że jeden wątek miał "
            "średnio 37,04 procesora"},
        WarningCase{"one_pair_over_the_bound",
                    2.01,
                    {2.01},
                    1.2,
                    std::nullopt,
                    {{"overBound", "zmierzone przyspieszenie 2,01"}},
                    // 0.5 s of processor time in 1.2 s and in 1.2 / 2.01 s; nothing blocked.
                    {0.5, 0.5},
                    0,
                    0,
                    "Ani to, ile procesora miały wątki, ani czas procesora tych samych obliczeń "
                    "nie różnią się na tyle, by każde z osobna to tłumaczyło: jeden wątek miał "
                    "średnio 0,42 procesora, a pięć wątków 0,84 procesora (z 2 procesorów do "
                    "użytku), a to samo obliczenie zajęło procesor na 500 ms w jednym wątku, a na "
                    "500 ms w pięciu (sumy po pięciu zadaniach); zablokowane w jednym wątku 0 ms"},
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
                    0.0109,
                    "(mniej niż 50,0 ms): liczby mierzą bardziej tworzenie wątków i zapis plików "
                    "niż same zadania"},
        // Others took 1.2 s of 2.4 s of the processors' time.
        WarningCase{"busy_machine",
                    1.5,
                    {1.4, 1.6},
                    1.2,
                    OthersUse{1.2, 2.4},
                    {{"busy", "maszyna była zajęta: inne programy zajęły 50 % czasu procesorów"}},
                    {0.5, 0.5},
                    0,
                    0,
                    "w czasie pomiarów (1,20 s z 2,40 s). Zabierały procesory, więc przebiegi są "
                    "dłuższe"},
        // The same term took 7.12 s of processor time alone and 5.56 s among the threads.
        WarningCase{"unequal_processors",
                    1.39,
                    {1.11, 1.42},
                    7.8,
                    std::nullopt,
                    {{"unequalProcessors",
                      "to samo zadanie (3: Fibonacci 40) zajęło procesor na 7,12 s w jednym "
                      "wątku, a na 5,56 s w pięciu"}},
                    {7.12, 5.56},
                    0,
                    0,
                    "to te same obliczenia, więc procesory tej maszyny nie liczą równie szybko"},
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

// The page and the console say in a word when the threads lost, and do not when they won.
TEST(MeasuredRunsPage, SaysSlowerInAWordWhenTheThreadsLost) {
    MeasuredRuns comparison;
    Repetition run;
    run.Seconds = 1;
    comparison.Sequential = {run};
    comparison.Threaded = {run};
    for (const auto& [speedup, slower] : {std::pair{0.93, true}, std::pair{1.93, false}}) {
        Figures figures = FiguresOf(comparison, 2, 2);
        figures.Speedup = speedup;
        const std::string page = MeasuredRunsPage(Options{}, comparison, figures,
                                                  ScalingOf(figures, {}), Provenance{}, ',');
        EXPECT_EQ(page.find(", czyli wolniej") != std::string::npos, slower) << speedup;
        const std::string console = ReportText(Options{}, figures, ',');
        EXPECT_EQ(console.find(" razy szybciej, czyli wolniej") != std::string::npos, slower)
            << speedup;
    }
}

}  // namespace

namespace {

// The interval said in words: what a pair's ratio is, its coverage, its verdict, and what
// more pairs might do.
TEST(IntervalText, SaysHowSureAndWhatWouldDecide) {
    const std::string Lead =
        "stosunek w parze to czas jednego wątku podzielony przez czas pięciu wątków w tym "
        "samym powtórzeniu (więcej niż 1: wątki szybsze); ";
    struct Case {
        std::vector<double> ratios;
        const char* expected;
    };
    const Case cases[] = {
        // Wholly above 1, but three pairs cannot decide.
        {{1.4, 1.2, 1.3},
         "LEADmediana tych stosunków leży w przedziale 1,20 … 1,40 z pewnością 75,0 % (3 pary): "
         "tak mało par nie rozstrzyga: 3 pary dają pewność najwyżej 75,0 %, a rozstrzygać może "
         "dopiero 5 par (93,8 %); pewność 95 % daje 6 par (--runs 6)"},
        // Five pairs decide, and the sentence says how many reach 95 %.
        {{1.4, 1.2, 1.3, 1.25, 1.35},
         "LEADmediana tych stosunków leży w przedziale 1,20 … 1,40 z pewnością 93,8 % (5 par): "
         "wątki są szybsze (pewność 95 % daje 6 par: --runs 6)"},
        {{0.9, 0.8, 0.7, 0.85, 0.95, 0.75},
         "LEADmediana tych stosunków leży w przedziale 0,70 … 0,95 z pewnością 96,9 % (6 par): "
         "wątki są wolniejsze"},
        // The median 1.2 is 0.2 from 1, the interval reaches 0.3 from it: about
        // 5 · (0.3 / 0.2)² = 11.25 pairs might bring it to 1; a prediction, said as one.
        {{0.9, 1.1, 1.2, 1.3, 1.5},
         "LEADmediana tych stosunków leży w przedziale 0,90 … 1,50 z pewnością 93,8 % (5 par): "
         "nie wiadomo, czy wątki są szybsze, czy wolniejsze, bo przedział obejmuje 1; około 12 "
         "par może to rozstrzygnąć (--runs 12)"},
        // The median below 1: slower is as open as faster.
        {{0.7, 0.8, 0.85, 0.9, 1.05},
         "LEADmediana tych stosunków leży w przedziale 0,70 … 1,05 z pewnością 93,8 % (5 par): "
         "nie wiadomo, czy wątki są szybsze, czy wolniejsze, bo przedział obejmuje 1; około 9 "
         "par może to rozstrzygnąć (--runs 9)"},
        // A median of 0.44 far from 1, but pairs that reach 2.05 above it: the spread, not
        // a small difference, keeps it open.
        {{0.30, 0.33, 0.38, 0.40, 0.43, 0.45, 0.60, 0.90, 2.49, 3.0},
         "LEADmediana tych stosunków leży w przedziale 0,33 … 2,49 z pewnością 97,9 % (10 par): "
         "nie wiadomo, czy wątki są szybsze, czy wolniejsze, bo przedział obejmuje 1; pary "
         "rozrzucają się szeroko wobec tego, jak daleko od 1 leży ich mediana (przedział sięga "
         "2,05 od mediany 0,44, a ta leży 0,56 od 1): przy takim rozrzucie może nie wystarczyć "
         "nawet 100 par"},
        {{1.0, 1.0, 1.0, 1.0, 1.0},
         "LEADmediana tych stosunków leży w przedziale 1,00 … 1,00 z pewnością 93,8 % (5 par): "
         "nie wiadomo, czy wątki są szybsze, czy wolniejsze, bo przedział obejmuje 1; mediana "
         "stosunków to dokładnie 1, więc z tego rozrzutu nie da się przewidzieć, ile par by to "
         "rozstrzygnęło"},
        // One pair is its own interval and covers the median with no certainty at all: it
        // holds no 1, and the sentence does not say it does.
        {{1.16},
         "LEADprzedział 1,16 … 1,16 to tylko stosunek jednej pary, więc jedna para nie daje "
         "żadnej pewności (0 %), a rozstrzygać może dopiero 5 par (93,8 %); pewność 95 % daje "
         "6 par (--runs 6)"}};
    for (const Case& c : cases) {
        Figures figures;
        figures.PairRatios = c.ratios;
        DeriveInterval(figures);
        std::string expected = c.expected;
        expected.replace(0, 4, Lead);
        EXPECT_EQ(IntervalText(figures, ','), expected);
    }
}

// Counted nouns take the form Polish gives the count: 1, 2-4 (not 12-14), and the rest.
TEST(Counted, TakesTheFormOfTheCount) {
    for (const auto& [count, expected] :
         {std::pair{1, "1 para"}, std::pair{2, "2 pary"}, std::pair{4, "4 pary"},
          std::pair{5, "5 par"}, std::pair{11, "11 par"}, std::pair{12, "12 par"},
          std::pair{14, "14 par"}, std::pair{21, "21 par"}, std::pair{22, "22 pary"},
          std::pair{25, "25 par"}, std::pair{0, "0 par"}, std::pair{112, "112 par"},
          std::pair{122, "122 pary"}}) {
        EXPECT_EQ(Counted(count, "para", "pary", "par"), expected) << count;
    }
    EXPECT_EQ(Counted(33, "maszyna", "maszyny", "maszyn"), "33 maszyny");
    EXPECT_EQ(Counted(30, "maszyna", "maszyny", "maszyn"), "30 maszyn");
}

}  // namespace
