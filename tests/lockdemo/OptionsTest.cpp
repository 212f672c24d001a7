// lockdemo's option reader: what it takes, with what values, and each refusal in one line
// with exit code 2.

#include "lockdemo/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One command line and what the reader must make of it. Rows fill the fields by position, so the
// order here is part of every row: exchanging `stats` with `experiment`, or two of the four file
// names, still compiles and tests the wrong thing. A new field belongs in every row as well as in
// the comparison in AsWritten.
struct LockdemoTaken {
    const char* name;
    // The words after the program's name, split as a shell would split them: `--timeline t.svg` is
    // two elements, `--trace=t.json` is one.
    std::vector<std::string> arguments;
    bool stats;
    bool experiment;
    // Rows that give no `--seconds` expect 0.5 here, even those without `--experiment`, so the
    // default is checked in both situations.
    double seconds;
    // For this and the three names below, an empty string is what a row expects when the option
    // was not given.
    const char* timeline;
    const char* trace;
    const char* json;
    const char* report;
    bool open;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const LockdemoTaken& c, std::ostream* os) {
    *os << c.name;
}

class LockdemoOptionsTaken : public testing::TestWithParam<LockdemoTaken> {};

TEST_P(LockdemoOptionsTaken, AsWritten) {
    const LockdemoTaken& c = GetParam();
    const LockdemoVerdict verdict = ReadLockdemoOptions(c.arguments);
    // A refused row has to stop here, because the next lines dereference `Run`. The refusal's own
    // text then tells which rule rejected the arguments.
    ASSERT_TRUE(verdict.Run) << verdict.Text;
    EXPECT_EQ(verdict.ExitCode, 0);
    // A reference into `verdict`, which is why the verdict is kept in a local variable and not
    // used as a temporary.
    const LockdemoOptions& options = *verdict.Run;
    EXPECT_EQ(options.Stats, c.stats);
    EXPECT_EQ(options.Experiment, c.experiment);
    // Allows a difference of a few units in the last place: a value such as 0.01 has no exact
    // binary form, so the way it is parsed may shift its last bit.
    EXPECT_DOUBLE_EQ(options.SecondsPerWay, c.seconds);
    EXPECT_EQ(options.TimelineFile, c.timeline);
    EXPECT_EQ(options.TraceFile, c.trace);
    EXPECT_EQ(options.JsonFile, c.json);
    EXPECT_EQ(options.ReportFile, c.report);
    EXPECT_EQ(options.Open, c.open);
}

// The names become part of the test names, so each must be unique and made of letters, digits and
// underscores. The order of the words matters too: `--seconds=1.25` comes before `--experiment` in
// one row and is still taken, so whether an option has the `--experiment` it needs can be judged
// only after all words are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockdemoOptionsTaken,
    testing::Values(LockdemoTaken{"none", {}, false, false, 0.5, "", "", "", "", false},
                    LockdemoTaken{"stats", {"--stats"}, true, false, 0.5, "", "", "", "", false},
                    LockdemoTaken{"timeline_and_trace",
                                  {"--timeline", "t.svg", "--trace=t.json"},
                                  false,
                                  false,
                                  0.5,
                                  "t.svg",
                                  "t.json",
                                  "",
                                  "",
                                  false},
                    // Alone, --open opens the page it is given by default (main's part, not the
                    // reader's): no report file named here.
                    LockdemoTaken{
                        "open_alone", {"--open"}, false, false, 0.5, "", "", "", "", true},
                    LockdemoTaken{"report_and_open",
                                  {"--report", "r.html", "--open"},
                                  false,
                                  false,
                                  0.5,
                                  "",
                                  "",
                                  "",
                                  "r.html",
                                  true},
                    LockdemoTaken{"experiment_default_seconds",
                                  {"--experiment"},
                                  false,
                                  true,
                                  0.5,
                                  "",
                                  "",
                                  "",
                                  "",
                                  false},
                    // A comma as well as a point, whatever the locale.
                    LockdemoTaken{"seconds_with_a_comma",
                                  {"--experiment", "--seconds", "0,5"},
                                  false,
                                  true,
                                  0.5,
                                  "",
                                  "",
                                  "",
                                  "",
                                  false},
                    LockdemoTaken{"seconds_with_a_point",
                                  {"--seconds=1.25", "--experiment"},
                                  false,
                                  true,
                                  1.25,
                                  "",
                                  "",
                                  "",
                                  "",
                                  false},
                    // The bounds themselves are taken.
                    LockdemoTaken{"seconds_least",
                                  {"--experiment", "--seconds", "0.01"},
                                  false,
                                  true,
                                  0.01,
                                  "",
                                  "",
                                  "",
                                  "",
                                  false},
                    LockdemoTaken{"seconds_most",
                                  {"--experiment", "--seconds", "60"},
                                  false,
                                  true,
                                  60,
                                  "",
                                  "",
                                  "",
                                  "",
                                  false},
                    LockdemoTaken{"experiment_with_its_files",
                                  {"--experiment", "--json", "e.json", "--timeline", "e.svg",
                                   "--report", "e.html"},
                                  false,
                                  true,
                                  0.5,
                                  "e.svg",
                                  "",
                                  "e.json",
                                  "e.html",
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LockdemoRefusal {
    const char* name;
    std::vector<std::string> arguments;
    // A fragment of the refusal, not the whole text. Some rows hold just the option and the value
    // quoted back, as in `--seconds "0"`, and so leave the rest of the wording open.
    const char* says;
};

void PrintTo(const LockdemoRefusal& c, std::ostream* os) {
    *os << c.name;
}

class LockdemoOptionsRefused : public testing::TestWithParam<LockdemoRefusal> {};

// Each refusal must satisfy all the checks below together; they are EXPECTs, so one failing run
// shows every part of the message that is off.
TEST_P(LockdemoOptionsRefused, InOneLineWithExitCodeTwo) {
    const LockdemoRefusal& c = GetParam();
    const LockdemoVerdict verdict = ReadLockdemoOptions(c.arguments);
    EXPECT_FALSE(verdict.Run);
    EXPECT_EQ(verdict.ExitCode, 2);
    EXPECT_TRUE(verdict.ToErrorOutput);
    // With position 0, `rfind` can match only at the very start, so this tests for a prefix:
    // "lockdemo: x" gives 0, while "x lockdemo: " gives npos.
    EXPECT_EQ(verdict.Text.rfind("lockdemo: ", 0), 0u) << verdict.Text;
    // The first line break must be the last character, which rules out both a second line and a
    // missing line end. For an empty text both sides would be the largest `size_t` and agree; the
    // prefix check above is what excludes that case.
    EXPECT_EQ(verdict.Text.find('\n'), verdict.Text.size() - 1) << verdict.Text;
    EXPECT_NE(verdict.Text.find(c.says), std::string::npos) << verdict.Text;
    EXPECT_NE(verdict.Text.find("(lockdemo --help opisuje opcje)"), std::string::npos);
}

// 0.0099 and 60.001 lie just outside the bounds whose exact values, 0.01 and 60, the other table
// accepts. "nan" has its own row because it compares false with any number, so a test for "below
// the least or above the most" alone would let it through. Several rows also fix which complaint
// wins: `--version x` is told that `--version` stands alone, not that `x` is unknown. The Polish
// texts are compared byte for byte, so the encoding of this file matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockdemoOptionsRefused,
    testing::Values(
        // Just beyond the bounds, and what is no number of seconds.
        LockdemoRefusal{"seconds_below_the_least",
                        {"--experiment", "--seconds", "0.0099"},
                        "--seconds \"0.0099\": podaj liczbę sekund od 0,01 do 60"},
        LockdemoRefusal{"seconds_above_the_most",
                        {"--experiment", "--seconds", "60.001"},
                        "--seconds \"60.001\": podaj liczbę sekund od 0,01 do 60"},
        LockdemoRefusal{"seconds_zero", {"--experiment", "--seconds=0"}, "--seconds \"0\""},
        LockdemoRefusal{
            "seconds_negative", {"--experiment", "--seconds", "-1"}, "--seconds \"-1\""},
        LockdemoRefusal{
            "seconds_not_a_number", {"--experiment", "--seconds", "pół"}, "--seconds \"pół\""},
        LockdemoRefusal{
            "seconds_with_a_unit", {"--experiment", "--seconds", "5s"}, "--seconds \"5s\""},
        LockdemoRefusal{
            "seconds_not_finite", {"--experiment", "--seconds", "nan"}, "--seconds \"nan\""},
        LockdemoRefusal{"seconds_empty", {"--experiment", "--seconds="}, "--seconds \"\""},
        LockdemoRefusal{
            "seconds_missing", {"--experiment", "--seconds"}, "--seconds wymaga liczby sekund"},
        LockdemoRefusal{"seconds_without_the_experiment",
                        {"--seconds", "1"},
                        "--seconds działa tylko z --experiment"},
        LockdemoRefusal{"json_without_the_experiment",
                        {"--json", "j.json"},
                        "--json działa tylko z --experiment"},
        // A file option without its value, at the end or empty after "=".
        LockdemoRefusal{"timeline_missing", {"--timeline"}, "--timeline wymaga nazwy pliku"},
        LockdemoRefusal{"timeline_empty", {"--timeline="}, "--timeline wymaga nazwy pliku"},
        LockdemoRefusal{"trace_missing", {"--stats", "--trace"}, "--trace wymaga nazwy pliku"},
        LockdemoRefusal{"report_empty", {"--report="}, "--report wymaga nazwy pliku"},
        // --help and --version stand alone.
        LockdemoRefusal{"help_with_other_words", {"--help", "--stats"}, "--help stoi sam"},
        LockdemoRefusal{"help_after_other_words", {"--stats", "-h"}, "-h stoi sam"},
        LockdemoRefusal{"version_with_other_words", {"--version", "x"}, "--version stoi sam"},
        LockdemoRefusal{
            "unknown", {"--seconds-per-way", "1"}, "nieznana opcja \"--seconds-per-way\""},
        LockdemoRefusal{"a_word", {"stats"}, "nieznana opcja \"stats\""},
        LockdemoRefusal{"timeline_and_trace_one_file",
                        {"--timeline", "x", "--trace", "x"},
                        "obraz i zapis nie mogą być tym samym plikiem"},
        LockdemoRefusal{"experiment_with_stats",
                        {"--experiment", "--stats"},
                        "--experiment nie łączy się z --stats ani z --trace"},
        LockdemoRefusal{"experiment_with_a_trace",
                        {"--experiment", "--trace", "t.json"},
                        "--experiment nie łączy się z --stats ani z --trace"},
        LockdemoRefusal{"experiment_json_and_timeline_one_file",
                        {"--experiment", "--json", "x", "--timeline", "x"},
                        "obraz i liczby nie mogą być tym samym plikiem"}),
    [](const auto& info) { return std::string(info.param.name); });

// The third outcome, fitting neither table: nothing to run, yet no error. A caller therefore can't
// take exit code 0 as permission to start the demonstration; it has to look at `Run`.
TEST(LockdemoOptionsAnswer, HelpAndVersionAloneOnStandardOutput) {
    for (const char* word : {"--help", "-h", "--version"}) {
        const LockdemoVerdict verdict = ReadLockdemoOptions({word});
        EXPECT_FALSE(verdict.Run) << word;
        EXPECT_EQ(verdict.ExitCode, 0) << word;
        EXPECT_FALSE(verdict.ToErrorOutput) << word;
    }
    // The temporary verdict lives until the end of the full expression, so searching its `Text`
    // directly is valid.
    EXPECT_NE(ReadLockdemoOptions({"-h"}).Text.find("--seconds S"), std::string::npos);
    // Checks just the word before the version, so a new version number needs no change here.
    EXPECT_EQ(ReadLockdemoOptions({"--version"}).Text.rfind("lockdemo ", 0), 0u);
}

}  // namespace
