// Two saved runs whose difference is known: the main cause is the part that changed, the
// parts add up to the wall time's difference, and files of other choices get none.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "comparebench/ComparisonJson.h"
#include "comparebench/Differences.h"
#include "comparebench/ReportPage.h"

namespace {

// Each task takes `cpu`, `ready` and `blocked` seconds one after another in one thread,
// and the same in five threads started together; one repetition of each run.
struct Parts {
    double cpu = 0.4;
    double ready = 0.01;
    double blocked = 0.002;
};

Repetition RunOf(const std::array<Parts, 5>& tasks, bool oneAfterAnother) {
    Repetition repetition;
    double at = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        TaskSpan& task = repetition.Tasks[k];
        const double wall = tasks[k].cpu + tasks[k].ready + tasks[k].blocked;
        task.Start = oneAfterAnother ? at : 0;
        task.End = task.Start + wall;
        task.CpuSeconds = tasks[k].cpu;
        task.ReadySeconds = tasks[k].ready;
        at = task.End;
        repetition.Seconds = std::max(repetition.Seconds, task.End);
    }
    return repetition;
}

SavedRun Saved(const std::array<Parts, 5>& sequential, const std::array<Parts, 5>& threaded) {
    SavedRun run;
    run.Choices.Runs = 1;
    run.Runs.Sequential = {RunOf(sequential, true)};
    run.Runs.Threaded = {RunOf(threaded, false)};
    run.Shown = FiguresOf(run.Runs, 2, 2);
    return run;
}

struct CauseCase {
    const char* name;
    // What B's threaded run changed of task 2 against A, and the cause expected.
    Parts threadedTask2;
    Cause expected;
    const char* clause;  // in the sentence, of the five threads
};

void PrintTo(const CauseCase& c, std::ostream* os) {
    *os << c.name;
}

class MainCause : public testing::TestWithParam<CauseCase> {};

TEST_P(MainCause, IsThePartThatChangedAndThePartsAddUp) {
    const CauseCase& c = GetParam();
    const std::array<Parts, 5> base{};
    std::array<Parts, 5> changed{};
    changed[1] = c.threadedTask2;
    // Small changes elsewhere, of every part, that must not outweigh the one made.
    changed[0] = {0.41, 0.005, 0.004};
    const std::vector<NamedRun> runs{{"A.json", Saved(base, base)},
                                     {"B.json", Saved(base, changed)}};
    const std::optional<FileDifference> difference = DifferenceOf(runs[0].Run, runs[1].Run);
    ASSERT_TRUE(difference);
    EXPECT_EQ(difference->Threaded.MainCause, c.expected);
    for (const TaskDifference& task : difference->Threaded.Tasks) {
        EXPECT_NEAR(task.WallSeconds, task.CpuSeconds + task.ReadySeconds + task.BlockedSeconds,
                    1e-12);
    }
    for (const TaskDifference& task : difference->Sequential.Tasks) {
        EXPECT_NEAR(task.WallSeconds, 0, 1e-12);
    }
    const std::string sentence = DifferenceSentence("A.json", "B.json", *difference, ',');
    EXPECT_NE(sentence.find("Na B.json pięć wątków " + std::string(c.clause)), std::string::npos)
        << sentence;
    EXPECT_NE(sentence.find("niż na A.json"), std::string::npos) << sentence;
    // The page and the console say it at the top.
    EXPECT_EQ(ComparedRunsText(runs, ',').rfind(sentence, 0), 0u);
    EXPECT_NE(ComparedRunsPage(runs, ',').find(sentence), std::string::npos);

    const auto json = nlohmann::json::parse(ComparisonJson(runs));
    EXPECT_EQ(json["format"], 2);
    const auto& differences = json["comparison"]["differences"];
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[1]["run"], "threaded");
    EXPECT_EQ(differences[1]["from"], "A.json");
    EXPECT_EQ(differences[1]["to"], "B.json");
    EXPECT_EQ(differences[1]["mainCause"], CauseName(c.expected));
    const auto& task2 = differences[1]["tasks"][1];
    EXPECT_EQ(task2["task"], 2);
    EXPECT_NEAR(task2["wallSeconds"].get<double>(),
                (c.threadedTask2.cpu + c.threadedTask2.ready + c.threadedTask2.blocked) -
                    (0.4 + 0.01 + 0.002),
                1e-9);
    EXPECT_EQ(json["comparison"]["files"].size(), 2u);
    EXPECT_EQ(json["comparison"]["files"][1]["verdict"], "undecided");  // one pair
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainCause,
    testing::Values(
        // A slower processor: the same task computed 0.2 s longer.
        CauseCase{"more_computing",
                  {0.6, 0.01, 0.002},
                  Cause::Cpu,
                  "liczyło na procesorze o 210 ms dłużej"},
        // Another program on the processors: 0.41 s more waiting for one.
        CauseCase{"more_waiting",
                  {0.4, 0.42, 0.002},
                  Cause::Ready,
                  "czekało na procesor o 405 ms dłużej"},
        // A slow disk: its result file blocked it 0.3 s longer.
        CauseCase{
            "more_blocked", {0.4, 0.01, 0.302}, Cause::Blocked, "było zablokowane o 302 ms dłużej"},
        // Faster on B: said so.
        CauseCase{"less_computing",
                  {0.1, 0.01, 0.002},
                  Cause::Cpu,
                  "liczyło na procesorze o 290 ms krócej"}),
    [](const auto& param) { return std::string(param.param.name); });

// Files of other choices have other tasks: no differences, and a note why.
TEST(Differences, AreNotTakenBetweenOtherChoices) {
    const std::array<Parts, 5> base{};
    std::vector<NamedRun> runs{{"A.json", Saved(base, base)}, {"B.json", Saved(base, base)}};
    runs[1].Run.Choices.Terms = {35, 35, 35};
    EXPECT_FALSE(DifferenceOf(runs[0].Run, runs[1].Run));
    const std::string text = ComparedRunsText(runs, ',');
    EXPECT_EQ(text.rfind("B.json mierzył inne wybory (wyrazy 35 35 35, tablice 450 450)", 0), 0u)
        << text;
    const auto json = nlohmann::json::parse(ComparisonJson(runs));
    EXPECT_TRUE(json["comparison"]["differences"].empty());
    EXPECT_EQ(json["comparison"]["otherChoices"][0], "B.json");
}

// A file's name is bytes: the comparison's JSON holds it as UTF-8, says where it replaced
// bytes, and is written whichever field the name lands in.
TEST(Differences, JsonHoldsNamesThatAreNotUtf8Repaired) {
    const std::array<Parts, 5> base{};
    std::vector<NamedRun> runs{{"A.json", Saved(base, base)},
                               {"bad\xff.json", Saved(base, base)},
                               {"other\xfe.json", Saved(base, base)}};
    runs[2].Run.Choices.Terms = {35, 35, 35};
    std::string text;
    ASSERT_NO_THROW(text = ComparisonJson(runs));
    const auto json = nlohmann::json::parse(text);  // strict: throws on what is not UTF-8
    const auto& comparison = json["comparison"];
    EXPECT_EQ(comparison["files"][1]["file"], "bad\uFFFD.json");
    EXPECT_EQ(comparison["differences"][0]["to"], "bad\uFFFD.json");
    EXPECT_EQ(comparison["otherChoices"][0], "other\uFFFD.json");
    EXPECT_EQ(json["replacedInvalidUtf8"], nlohmann::json::array({"file", "to", "otherChoices"}));
    runs.resize(1);
    EXPECT_FALSE(nlohmann::json::parse(ComparisonJson(runs)).contains("replacedInvalidUtf8"));
}

}  // namespace
