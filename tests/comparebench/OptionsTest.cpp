/*
 * Runs command lines through ReadOptions and checks the OptionsVerdict that comes back: either Run
 * holds the options to work with, or it is empty and Text and ExitCode carry the answer. The
 * accepted lines are compared field by field, while the refused ones share a single table and a
 * single test, so a new refusal needs just a new row. The messages are matched by fragments of
 * their Polish wording, so rewording them in the reader means changing the fragments here too.
 * Most tests go through a helper that supplies the program's name; the processor counts call the
 * reader directly to set the limit themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comparebench/Options.h"

namespace {

// Puts the program's name in front, as argv[0], so that a test lists just what a user types after
// it. The vector is taken by value because the insertion changes it, and the parameter of a
// table's case is const. The size is read after the insertion, so the count includes the name.
OptionsVerdict Read(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "comparebench");
    return ReadOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(Options, DefaultsAreTheHeavyChoicesAndSixRuns) {
    const OptionsVerdict verdict = Read({});
    // An assertion that ends the test, not an expectation: the lines below dereference Run, which
    // is empty after a refusal.
    ASSERT_TRUE(verdict.Run);
    EXPECT_EQ(verdict.Run->Terms, (std::array<std::int32_t, 3>{40, 40, 40}));
    EXPECT_EQ(verdict.Run->Sizes, (std::array<std::int32_t, 2>{450, 450}));
    EXPECT_EQ(verdict.Run->Runs, 6);  // the fewest whose interval reaches 95 %
    EXPECT_TRUE(verdict.Run->TimelineFile.empty());
}

TEST(Options, ChoicesRunsAndFilesAreTaken) {
    // Options stand before, among and after the five choices, so a value such as "2" or "t.svg"
    // must be taken by its option and not counted as a choice. The place decides the meaning: 50
    // is on both lists, and here, as the third choice, it is a term, while 60 and 450 are the
    // sizes.
    const OptionsVerdict verdict = Read({"--runs", "2", "--timeline", "t.svg", "15", "25", "50",
                                         "60", "450", "--trace", "t.json", "--json", "f.json"});
    ASSERT_TRUE(verdict.Run) << verdict.Text;
    EXPECT_EQ(verdict.Run->Terms, (std::array<std::int32_t, 3>{15, 25, 50}));
    EXPECT_EQ(verdict.Run->Sizes, (std::array<std::int32_t, 2>{60, 450}));
    EXPECT_EQ(verdict.Run->Runs, 2);
    EXPECT_EQ(verdict.Run->TimelineFile, "t.svg");
    EXPECT_EQ(verdict.Run->TraceFile, "t.json");
    EXPECT_EQ(verdict.Run->JsonFile, "f.json");
}

TEST(Options, TakeTheirValuesAfterAnEqualsSignAndEndAtTwoDashes) {
    const OptionsVerdict verdict =
        Read({"--runs=3", "--json=f.json", "--", "15", "25", "50", "60", "450"});
    ASSERT_TRUE(verdict.Run) << verdict.Text;
    EXPECT_EQ(verdict.Run->Runs, 3);
    EXPECT_EQ(verdict.Run->JsonFile, "f.json");
    EXPECT_EQ(verdict.Run->Terms, (std::array<std::int32_t, 3>{15, 25, 50}));
    // After "--" nothing is an option: a choice that looks like one is refused as a choice.
    const OptionsVerdict dashed = Read({"--", "--runs", "40", "40", "450", "450"});
    ASSERT_FALSE(dashed.Run);
    // Five values follow the dashes, "--runs" being the first, so their count is right and the
    // refusal has to come from the list of terms.
    EXPECT_NE(dashed.Text.find("\"--runs\" spoza listy"), std::string::npos) << dashed.Text;
}

// --processors takes counts the process may use, here four: listed, as ranges, or both.
TEST(Options, ProcessorCountsAreListsAndRangesOfWhatTheProcessMayUse) {
    struct Case {
        const char* list;
        std::vector<int> expected;  // empty: refused
    };
    // Ranges include both ends, and the result is ascending without repeats: "2,1,2" gives 1 and
    // 2. A backward range, an open one, a trailing comma and an empty list are refused whole, not
    // read in part.
    const Case cases[] = {
        {"1,2", {1, 2}}, {"1-3", {1, 2, 3}}, {"2,1,2", {1, 2}}, {"1,3-4", {1, 3, 4}},
        {"4", {4}},      {"0", {}},          {"5", {}},         {"1-", {}},
        {"1,", {}},      {"3-1", {}},        {"", {}},          {"x", {}}};
    for (const Case& c : cases) {
        std::vector<const char*> arguments{"comparebench", "--processors", c.list};
        // The third argument fixes the limit at 4, so "5" is refused and the message says "od 1 do
        // 4" whatever machine runs the test.
        const OptionsVerdict verdict =
            ReadOptions(static_cast<int>(arguments.size()), arguments.data(), 4);
        if (c.expected.empty()) {
            EXPECT_FALSE(verdict.Run) << c.list;
            EXPECT_EQ(verdict.ExitCode, 2) << c.list;
            EXPECT_NE(verdict.Text.find("od 1 do 4"), std::string::npos) << verdict.Text;
        } else {
            ASSERT_TRUE(verdict.Run) << c.list << ": " << verdict.Text;
            EXPECT_EQ(verdict.Run->Processors, c.expected) << c.list;
        }
    }
}

// The bounds of the runs, and --compare with its files and the options that do not
// measure.
TEST(Options, RunsBoundsAndCompareAreTaken) {
    // Both ends of the accepted range; their neighbours 0 and 101 are among the refused cases
    // below.
    for (const auto& [runs, expected] : {std::pair{"1", 1}, std::pair{"100", 100}}) {
        const OptionsVerdict verdict = Read({"--runs", runs, "15", "15", "15", "50", "50"});
        ASSERT_TRUE(verdict.Run) << verdict.Text;
        EXPECT_EQ(verdict.Run->Runs, expected);
    }
    // The saved files are split by an option on purpose: "r.html" belongs to --report, so
    // SavedFiques keeps a.json and b.json alone, in the order typed.
    const OptionsVerdict compare =
        Read({"--compare", "a.json", "--report", "r.html", "b.json", "--json=c.json", "--open"});
    ASSERT_TRUE(compare.Run) << compare.Text;
    EXPECT_TRUE(compare.Run->Compare);
    EXPECT_EQ(compare.Run->SavedFiles, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(compare.Run->ReportFile, "r.html");
    EXPECT_EQ(compare.Run->JsonFile, "c.json");
    EXPECT_TRUE(compare.Run->Open);
}

TEST(Options, HelpAndVersionAnswer) {
    const OptionsVerdict help = Read({"--help"});
    EXPECT_FALSE(help.Run);
    // Run is empty here as it is after a refusal; the exit code 0 instead of 2 tells the two
    // apart.
    EXPECT_EQ(help.ExitCode, 0);
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means the text begins with this line.
    EXPECT_EQ(help.Text.rfind("Użycie: comparebench [opcje] [T1 T2 T3 S4 S5]\n", 0), 0u);
    EXPECT_NE(help.Text.find("--timeline"), std::string::npos);
    const OptionsVerdict version = Read({"--version"});
    EXPECT_EQ(version.Text.rfind("comparebench ", 0), 0u);
    EXPECT_EQ(version.ExitCode, 0);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The last field is a fragment the message has to contain, not the whole of it.
struct RefusedCase {
    const char* name;
    std::vector<const char*> arguments;
    const char* says;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, InOneLineWithExitCodeTwo) {
    const OptionsVerdict verdict = Read(GetParam().arguments);
    EXPECT_FALSE(verdict.Run);
    EXPECT_TRUE(verdict.Refused);
    EXPECT_EQ(verdict.ExitCode, 2);
    EXPECT_EQ(verdict.Text.rfind("comparebench: ", 0), 0u);
    // The first line break is also the last character, so the message is one finished line. An
    // empty text would pass here, as both sides wrap to the same value, but it fails the prefix
    // check above.
    EXPECT_EQ(verdict.Text.find('\n'), verdict.Text.size() - 1) << verdict.Text;
    EXPECT_NE(verdict.Text.find(GetParam().says), std::string::npos) << verdict.Text;
}

// Near misses are paired to keep their messages distinct: "--runs" with nothing after it lacks a
// value, while "--runs=" has an empty one that is out of range. "4O" ends in a letter, so reading
// just its leading digit would not do. 450 is a valid size but not a term, hence refused in the
// first place. In the last row the measuring option comes before --compare, so the refusal must
// not depend on their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    testing::Values(
        RefusedCase{"term_not_offered",
                    {"41", "40", "40", "450", "450"},
                    "\"41\" spoza listy: 15 25 35 40 45 46 47 48 50"},
        RefusedCase{"size_not_offered",
                    {"40", "40", "40", "450", "451"},
                    "\"451\" spoza listy: 50 60 70 90 100 150 200 300 450"},
        RefusedCase{"size_in_a_term_place", {"450", "40", "40", "450", "450"}, "\"450\""},
        RefusedCase{"not_a_number", {"4O", "40", "40", "450", "450"}, "\"4O\""},
        RefusedCase{"too_few", {"40", "40"}, "pięć wartości"},
        RefusedCase{"four_choices", {"40", "40", "40", "450"}, "albo żadnej, nie 4"},
        RefusedCase{"six_choices", {"40", "40", "40", "450", "450", "450"}, "albo żadnej, nie 6"},
        RefusedCase{"runs_zero", {"--runs", "0"}, "od 1 do 100"},
        RefusedCase{"runs_too_many", {"--runs", "101"}, "od 1 do 100"},
        RefusedCase{"runs_missing", {"--runs"}, "--runs wymaga"},
        RefusedCase{"file_missing", {"--timeline"}, "--timeline wymaga"},
        RefusedCase{"unknown", {"--stats"}, "nieznana opcja \"--stats\""},
        RefusedCase{"unknown_with_a_value", {"--stats=1"}, "nieznana opcja \"--stats=1\""},
        RefusedCase{"runs_empty_value", {"--runs="}, "od 1 do 100"},
        RefusedCase{"one_file_twice",
                    {"--trace", "same.json", "--json", "same.json"},
                    "\"same.json\" podany dwa razy"},
        // A guess is a number above 0 and at most 1000.
        RefusedCase{"guess_zero", {"--guess", "0"}, "--guess przyjmuje liczbę"},
        RefusedCase{"guess_negative", {"--guess=-2"}, "nie \"-2\""},
        RefusedCase{"guess_too_large", {"--guess", "1000.5"}, "nie \"1000.5\""},
        RefusedCase{"guess_not_a_number", {"--guess", "pięć"}, "nie \"pięć\""},
        RefusedCase{"guess_with_a_unit", {"--guess", "5x"}, "nie \"5x\""},
        RefusedCase{"guess_not_finite", {"--guess", "nan"}, "nie \"nan\""},
        RefusedCase{"guess_empty", {"--guess="}, "--guess przyjmuje liczbę"},
        RefusedCase{"guess_missing", {"--guess"}, "--guess wymaga"},
        RefusedCase{"guess_when_comparing",
                    {"--compare", "a.json", "--guess", "2"},
                    "--compare nie mierzy"},
        // --compare reads files and measures nothing: each option that measures is refused.
        RefusedCase{"compare_without_files",
                    {"--compare"},
                    "--compare wymaga zapisanych plików (--json) do porównania"},
        RefusedCase{"compare_with_only_its_outputs",
                    {"--compare", "--json", "c.json", "--report", "r.html"},
                    "--compare wymaga zapisanych plików"},
        RefusedCase{"runs_when_comparing",
                    {"--compare", "a.json", "--runs", "3"},
                    "--compare nie mierzy: łączy się tylko z --report, --json i --open"},
        RefusedCase{"processors_when_comparing",
                    {"--compare", "a.json", "--processors", "1"},
                    "--compare nie mierzy"},
        RefusedCase{"timeline_when_comparing",
                    {"--compare", "a.json", "--timeline", "t.svg"},
                    "--compare nie mierzy"},
        RefusedCase{"trace_when_comparing",
                    {"--compare", "a.json", "--trace", "t.json"},
                    "--compare nie mierzy"},
        RefusedCase{"scaling_when_comparing",
                    {"--compare", "a.json", "--scaling", "s.svg"},
                    "--compare nie mierzy"},
        RefusedCase{"ask_guess_when_comparing",
                    {"--ask-guess", "--compare", "a.json"},
                    "--compare nie mierzy"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
