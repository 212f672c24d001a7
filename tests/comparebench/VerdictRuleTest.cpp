// The verdict rule over 1 to 12 pairs: the word the console and the page say, the JSON
// file's verdict and the confidence, for pairs that all favour the threads and pairs
// that all favour one thread. Below 90 % no side is claimed, however far from 1 the
// pairs lie; from 5 pairs on (93,8 %) it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "comparebench/Options.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/figures/MedianInterval.h"
#include "comparebench/measuring/Choices.h"
#include "comparebench/presenting/Report.h"
#include "reporting/NumberText.h"
#include "reporting/TextColumns.h"

namespace {

struct RuleCase {
    int pairs;
    const char* confidence;  // as the sentence shows it
    bool decides;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.pairs << " pairs";
}

class VerdictRule : public testing::TestWithParam<RuleCase> {};

Figures FiguresOfRatios(const std::vector<double>& ratios) {
    Figures figures;
    figures.PairRatios = ratios;
    DeriveInterval(figures);
    figures.Speedup = Summarise(ratios).Median;
    return figures;
}

TEST_P(VerdictRule, ClaimsASideOnlyFromNinetyPercent) {
    const RuleCase& c = GetParam();
    for (const bool faster : {true, false}) {
        std::vector<double> ratios;
        for (int i = 0; i < c.pairs; ++i) {
            ratios.push_back(faster ? 1.8 + 0.01 * i : 0.6 + 0.01 * i);
        }
        const Figures figures = FiguresOfRatios(ratios);
        const std::string sentence = VerdictSentence(figures, ',');
        const std::string interval = IntervalText(figures, ',');
        SCOPED_TRACE(sentence);
        if (c.decides) {
            EXPECT_EQ(VerdictName(figures.SpeedupVerdict), faster ? "faster" : "slower");
            EXPECT_EQ(sentence.rfind(faster ? "wątki są szybsze, z pewnością "
                                            : "wątki są wolniejsze, z pewnością ",
                                     0),
                      0u);
            EXPECT_NE(sentence.find(std::string(c.confidence) + " %"), std::string::npos);
        } else {
            EXPECT_EQ(VerdictName(figures.SpeedupVerdict), "undecided");
            EXPECT_EQ(sentence.find("wątki są szybsze"), std::string::npos);
            EXPECT_EQ(sentence.find("wątki są wolniejsze"), std::string::npos);
            EXPECT_EQ(interval.find("wątki są"), std::string::npos) << interval;
            // So few pairs cannot decide: said, with how many can.
            EXPECT_NE(sentence.find("rozstrzygać może dopiero 5 par (93,8 %)"), std::string::npos);
            EXPECT_NE(sentence.find("pewność 95 % daje 6 par (--runs 6)"), std::string::npos);
            // One pair: no certainty at all, said as 0 %.
            EXPECT_NE(sentence.find((c.pairs == 1 ? std::string("0") : c.confidence) + " %"),
                      std::string::npos);
        }
        EXPECT_EQ(Decimal(100 * figures.SpeedupInterval.Confidence, 1, ','), c.confidence);
    }
}

INSTANTIATE_TEST_SUITE_P(OneToTwelve, VerdictRule,
                         testing::Values(RuleCase{1, "0,0", false}, RuleCase{2, "50,0", false},
                                         RuleCase{3, "75,0", false}, RuleCase{4, "87,5", false},
                                         RuleCase{5, "93,8", true}, RuleCase{6, "96,9", true},
                                         RuleCase{7, "98,4", true}, RuleCase{8, "99,2", true},
                                         RuleCase{9, "96,1", true}, RuleCase{10, "97,9", true},
                                         RuleCase{11, "98,8", true}, RuleCase{12, "96,1", true}),
                         [](const auto& param) { return "n" + std::to_string(param.param.pairs); });

TEST(VerdictRule, TheDefaultRunsReachNinetyFivePercent) {
    EXPECT_EQ(PairsForDecidingConfidence(), 5);
    EXPECT_EQ(PairsForAimedConfidence(), 6);
    EXPECT_GE(MedianCoverage(Choices{}.Runs, 1), AimedConfidence);
}

// A speedup that two decimals show as 1,00 is never called faster or slower against its
// verdict: its digits, or "tyle samo".
TEST(SpeedupWords, NeverCallOnePointZeroZeroFasterOrSlower) {
    struct Case {
        double speedup;
        Verdict verdict;
        const char* expected;
    };
    const Case cases[] = {
        {1.93, Verdict::Faster, "1,93 razy szybciej"},
        {0.85, Verdict::Slower, "0,85 razy szybciej, czyli wolniej"},
        {1.004, Verdict::Faster, "1,004 razy szybciej"},
        {0.9996, Verdict::Slower, "0,9996 razy szybciej, czyli wolniej"},
        {1.004, Verdict::Undecided, "tyle samo (1,00 razy)"},
        {0.998, Verdict::Undecided, "tyle samo (1,00 razy)"},
        {1.05, Verdict::Undecided, "1,05 razy szybciej"},
    };
    for (const Case& c : cases) {
        Figures figures;
        figures.Speedup = c.speedup;
        figures.SpeedupVerdict = c.verdict;
        EXPECT_EQ(SpeedupWords(figures, ','), c.expected) << c.speedup;
    }
}

}  // namespace

namespace {

// The console at 60, 80 and 120 columns: no line longer, the summary first and short,
// a speedup over the bound marked in it, and what every row would repeat said once.
TEST(ConsoleReport, FitsItsWidthAndLeadsWithTheFinding) {
    Figures figures = FiguresOfRatios({2.31, 2.18, 2.25, 2.4, 2.2, 2.28});
    figures.Processors = 2;
    figures.LogicalProcessors = 2;
    figures.ReadyTimeKnown = false;
    figures.CpuResolutionSeconds = 0.015625;  // Windows' clock tick
    for (std::size_t k = 0; k < figures.Tasks.size(); ++k) {
        const double seconds = k < 3 ? 0.120 : 0.004;  // two tasks shorter than a tick
        figures.Tasks[k].Sequential = {seconds, seconds * 0.9, 0, 0, 0, 0};
        figures.Tasks[k].Threaded = {seconds * 1.5, seconds * 0.9, 0, 0, 0, 0};
    }
    figures.Sequential = {0.380, 0.370, 0.400, 6};
    figures.Threaded = {0.168, 0.160, 0.180, 6};
    DeriveFromTaskTimes(figures);
    figures.Warnings = {
        {"overBound",
         "zmierzone przyspieszenie 2,26 przekracza granicę maszyny 2,00 "
         "(przedział 2,18 … 2,40 leży cały ponad nią): tyle same obliczenia "
         "zyskać nie mogą. Pięć wątków miało 2,40 raza tyle procesora co jeden "
         "wątek, więcej niż granica 2,00."},
        {"busy", "maszyna była zajęta: inne programy zajęły 30 % czasu procesorów."}};
    Options choices;
    for (const int width : {60, 80, 120}) {
        const std::string text = ReportText(choices, figures, ',', width);
        SCOPED_TRACE(text);
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        for (const std::string& line : lines) {
            EXPECT_LE(TextColumns(line), static_cast<std::size_t>(width)) << line;
        }
        EXPECT_EQ(text.rfind("Wynik: pięć wątków 2,", 0), 0u);
        const std::size_t details = text.find("\nSzczegóły\n");
        ASSERT_NE(details, std::string::npos);
        std::string summary = text.substr(0, details);
        const auto summaryLines = std::count(summary.begin(), summary.end(), '\n');
        // Read as sentences, whatever the width cut them into.
        for (std::size_t at = summary.find("\n  "); at != std::string::npos;
             at = summary.find("\n  ", at)) {
            summary.replace(at, 3, " ");
        }
        // The speedup, its verdict and certainty, the mark and its cause, the bound and
        // the efficiency, the warning: about six lines at 80 columns, fewer at 120.
        EXPECT_LE(summaryLines, width >= 120 ? 5 : width >= 80 ? 7 : 10);
        EXPECT_NE(summary.find("szybciej*"), std::string::npos);
        EXPECT_NE(summary.find("* ponad granicę maszyny 2,00 razy:"), std::string::npos);
        EXPECT_NE(summary.find("z pewnością 96,9 % (6 par)"), std::string::npos);
        // The over-bound warning is pointed to by the mark: the summary's warning is the
        // next one.
        EXPECT_NE(summary.find("(zob. uwagę niżej)"), std::string::npos);
        EXPECT_NE(summary.find("Uwaga: maszyna była zajęta"), std::string::npos);
        EXPECT_NE(text.find("Uwaga: zmierzone przyspieszenie"), std::string::npos);
        // Words, not the warnings' codes.
        EXPECT_EQ(text.find("(overBound"), std::string::npos);
        EXPECT_EQ(text.find("(busy)"), std::string::npos);
        // The clock's step and the uncertain split, each said once, not row by row.
        const auto count = [&text](const std::string& what) {
            std::size_t found = 0;
            for (std::size_t at = text.find(what); at != std::string::npos;
                 at = text.find(what, at + 1)) {
                ++found;
            }
            return found;
        };
        EXPECT_EQ(count("±"), 1u);
        EXPECT_EQ(count("niepewny"), 1u);
    }
}

}  // namespace
