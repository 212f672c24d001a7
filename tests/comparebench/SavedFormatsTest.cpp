// The saved files of every format: format 3 keeps the speedup's interval, its verdict by
// the 90 % rule and the guess; format 2 files, whose verdict was the interval's side
// alone, and format 1 files, which kept none of them, are still read.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "comparebench/Options.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/saved/FiguresJson.h"
#include "comparebench/saved/SavedRun.h"

namespace {

// Six pairs unless told, the threads 1.5 to 2 times faster.
nlohmann::json SavedJson(const std::vector<double>& ratios = {1.9, 1.5, 2.0, 1.7, 1.8, 1.6}) {
    MeasuredRuns comparison;
    for (const double ratio : ratios) {
        Repetition sequential;
        sequential.Seconds = 1.2;
        for (std::size_t k = 0; k < 5; ++k) {
            sequential.Tasks[k].End = 0.24;
            sequential.Tasks[k].CpuSeconds = 0.24;
        }
        Repetition threaded = sequential;
        threaded.Seconds = 1.2 / ratio;
        comparison.Sequential.push_back(sequential);
        comparison.Threaded.push_back(threaded);
    }
    Options options;
    options.Runs = static_cast<int>(ratios.size());
    Figures figures = FiguresOf(comparison, 2, 2);
    figures.Guess = 4;
    Provenance provenance;
    provenance.Where.Processors = 2;
    provenance.Where.LogicalProcessors = 2;
    provenance.Command = {"comparebench", "--runs", std::to_string(ratios.size())};
    return nlohmann::json::parse(
        FiguresJson(options, comparison, figures, ScalingOf(figures, {}), {}, provenance));
}

SavedRun Read(const nlohmann::json& file) {
    std::variant<SavedRun, std::string> read = ReadSavedRun(file.dump());
    if (const std::string* refusal = std::get_if<std::string>(&read)) {
        ADD_FAILURE() << *refusal;
        return {};
    }
    return std::get<SavedRun>(read);
}

TEST(SavedFormats, ThreeKeepsTheIntervalTheVerdictAndTheGuess) {
    const nlohmann::json file = SavedJson();
    EXPECT_EQ(file["format"], 3);
    EXPECT_EQ(file["verdict"], "faster");
    // Six pairs: the least and the greatest, 1 - 2/64 sure.
    EXPECT_DOUBLE_EQ(file["speedupInterval"]["low"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(file["speedupInterval"]["high"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(file["speedupInterval"]["confidence"].get<double>(), 62.0 / 64);
    const SavedRun run = Read(file);
    EXPECT_EQ(run.Shown.SpeedupInterval.Low, 1.5);
    EXPECT_EQ(run.Shown.SpeedupInterval.High, 2.0);
    EXPECT_EQ(run.Shown.SpeedupVerdict, Verdict::Faster);
    EXPECT_EQ(run.Shown.Guess, 4.0);
}

// Format 2 gave a side wherever the interval lay, however sure: three pairs wholly above 1
// said "faster" with 75 %. Such a file is read, its verdict checked as it was made, and
// shown as today's rule has it.
TEST(SavedFormats, TwoIsReadWithItsVerdictCheckedAsMadeAndShownByTheRule) {
    nlohmann::json file = SavedJson({1.9, 1.5, 2.0});
    EXPECT_EQ(file["verdict"], "undecided");  // format 3: 75 % decides nothing
    file["format"] = 2;
    file["verdict"] = "faster";
    EXPECT_EQ(Read(file).Shown.SpeedupVerdict, Verdict::Undecided);
    // Format 2's own rule: the side, whatever the confidence.
    file["verdict"] = "undecided";
    std::variant<SavedRun, std::string> read = ReadSavedRun(file.dump());
    ASSERT_TRUE(std::get_if<std::string>(&read));
    EXPECT_NE(std::get<std::string>(read).find("\"verdict\""), std::string::npos);
    // And format 3 does not take format 2's verdict.
    file["format"] = 3;
    file["verdict"] = "faster";
    read = ReadSavedRun(file.dump());
    ASSERT_TRUE(std::get_if<std::string>(&read));
    EXPECT_NE(std::get<std::string>(read).find("\"verdict\""), std::string::npos);
}

TEST(SavedFormats, OneIsReadWithItsIntervalFromThePairRatios) {
    nlohmann::json file = SavedJson();
    file["format"] = 1;
    file.erase("speedupInterval");
    file.erase("verdict");
    file.erase("guess");
    const SavedRun run = Read(file);
    EXPECT_EQ(run.Shown.SpeedupInterval.Low, 1.5);
    EXPECT_EQ(run.Shown.SpeedupInterval.High, 2.0);
    EXPECT_DOUBLE_EQ(run.Shown.SpeedupInterval.Confidence, 62.0 / 64);
    EXPECT_EQ(run.Shown.SpeedupVerdict, Verdict::Faster);
    EXPECT_FALSE(run.Shown.Guess);
}

TEST(SavedFormats, OthersAndContradictionsAreRefused) {
    struct Case {
        const char* name;
        void (*change)(nlohmann::json&);
        const char* says;
    };
    const Case cases[] = {
        {"format_4", [](nlohmann::json& f) { f["format"] = 4; }, "w formacie 4"},
        {"format_0", [](nlohmann::json& f) { f["format"] = 0; }, "w formacie 0"},
        {"no_interval", [](nlohmann::json& f) { f.erase("speedupInterval"); },
         "\"speedupInterval\""},
        {"verdict_against_the_interval", [](nlohmann::json& f) { f["verdict"] = "slower"; },
         "\"verdict\""},
        {"interval_upside_down", [](nlohmann::json& f) { f["speedupInterval"]["high"] = 1.0; },
         "\"high\""},
        {"guess_out_of_range", [](nlohmann::json& f) { f["guess"] = 5000; }, "\"guess\""},
        {"shell_of_no_system", [](nlohmann::json& f) { f["commandShell"] = "cmd"; },
         "\"commandShell\""}};
    for (const Case& c : cases) {
        nlohmann::json file = SavedJson();
        c.change(file);
        std::variant<SavedRun, std::string> read = ReadSavedRun(file.dump());
        const std::string* refusal = std::get_if<std::string>(&read);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_NE(refusal->find(c.says), std::string::npos) << c.name << ": " << *refusal;
    }
}

}  // namespace
