// A saved file is read back only when its figures fit together and with the runs saved
// with it: a file as comparebench writes it is taken, whatever its count of runs, and
// each figure changed alone is refused, naming it.

#include "comparebench/saved/SavedRunChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "comparebench/Options.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/saved/FiguresJson.h"
#include "comparebench/saved/SavedRun.h"

namespace {

using Json = nlohmann::json;

// Tasks one after another, or all started at once, with a little time blocked.
Repetition RepetitionOf(double scale, bool together) {
    Repetition repetition;
    double at = 0.001;
    double end = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        const double wall = scale * (0.01 + 0.003 * static_cast<double>(k));
        TaskSpan& task = repetition.Tasks[k];
        task.Start = at;
        task.End = at + wall;
        task.CpuSeconds = wall * 0.9;
        task.ReadySeconds = wall * 0.05;
        end = std::max(end, task.End);
        if (!together) {
            at = task.End;
        }
    }
    repetition.Seconds = end + 0.0005;
    return repetition;
}

// The JSON file comparebench writes for so many runs, on a system that splits a task's
// waiting into ready and blocked or on one that does not (Windows).
Json SavedFile(int runs, bool readyTimeKnown = true) {
    Options options;
    options.Terms = {15, 25, 35};
    options.Sizes = {150, 450};
    options.Runs = runs;
    MeasuredRuns comparison;
    for (int i = 0; i < runs; ++i) {
        comparison.Sequential.push_back(RepetitionOf(1 + 0.07 * i, false));
        comparison.Threaded.push_back(RepetitionOf(1 + 0.05 * ((i * 3) % 4), true));
    }
    Figures figures = FiguresOf(comparison, 2, 4, readyTimeKnown);
    const Scaling scaling = ScalingOf(figures, {});
    Provenance provenance;
    provenance.Where.Processors = 2;
    provenance.Where.LogicalProcessors = 4;
    provenance.Command = {
        "comparebench", "--runs", std::to_string(runs), "--json", "sala.json", "15", "25", "35",
        "150",          "450"};
    return Json::parse(FiguresJson(options, comparison, figures, scaling, {}, provenance));
}

std::string Reason(const Json& file) {
    const std::variant<SavedRun, std::string> read = ReadSavedRun(file.dump());
    const std::string* refusal = std::get_if<std::string>(&read);
    return refusal != nullptr ? *refusal : "";
}

TEST(SavedRunChecks, TakeAFileAsComparebenchWritesIt) {
    for (const bool readyTimeKnown : {true, false}) {
        for (const int runs : {1, 2, 3, 4, 7, 100}) {
            EXPECT_EQ(Reason(SavedFile(runs, readyTimeKnown)), "")
                << runs << " runs, waiting split: " << readyTimeKnown;
        }
    }
}

// Processor time counted in a system's ticks (Windows: 15.6 ms): a short task may be
// charged up to two of them, as a reading of the user part and one of the system part
// each round to a tick. More than that does not fit.
TEST(SavedRunChecks, TakeProcessorTimeOfUpToTwoTicksBeyondTheWallTime) {
    constexpr double Tick = 0.015625;
    const struct {
        double ticksOver;
        bool taken;
    } cases[] = {{0.9, true}, {1.9, true}, {2.3, false}};
    for (const auto& c : cases) {
        Json file = SavedFile(4, false);
        file["cpuResolutionSeconds"] = Tick;
        Json& task = file["sequentialRuns"][1]["tasks"][3];
        const double wall = task["end"].get<double>() - task["start"].get<double>();
        task["cpuSeconds"] = wall + c.ticksOver * Tick;
        task["readySeconds"] = 0;
        EXPECT_EQ(
            Reason(file),
            c.taken
                ? ""
                : "pole \"sequentialRuns[1].tasks[3].cpuSeconds\" nie zgadza się z resztą pliku")
            << c.ticksOver << " ticks over";
    }
}

// The command as comparebench writes it: the words it was given, in any order and
// spelling its options take, its name as started.
TEST(SavedRunChecks, TakeEveryCommandThatMakesTheFilesChoices) {
    const std::vector<Json> commands = {
        {"comparebench", "--runs=4", "15", "25", "35", "150", "450"},
        {"comparebench", "15", "25", "35", "--report", "r.html", "150", "450", "--runs", "4"},
        {"comparebench", "--processors", "1-2", "--guess", "2,5", "--runs", "4", "--", "15", "25",
         "35", "150", "450"},
        {"comparebench", "--ask-guess", "--open", "--runs", "4", "15", "25", "35", "150", "450"}};
    for (const Json& command : commands) {
        Json file = SavedFile(4);
        file["command"] = command;
        EXPECT_EQ(Reason(file), "") << command.dump();
    }
    // Made on Windows, where the name was typed with ".exe" or not, in any case.
    for (const char* name : {"comparebench.exe", "Comparebench.EXE", "comparebench"}) {
        Json file = SavedFile(4);
        file["command"][0] = name;
        file["commandShell"] = "powershell";
        EXPECT_EQ(Reason(file), "") << name;
        file.erase("commandShell");  // files older than the shell's key: the system tells
        file["machine"]["system"] = "Windows 10.0 (kompilacja 19045)";
        EXPECT_EQ(Reason(file), "") << name << ", no commandShell";
    }
    // The default choices need no numbers: 6 runs, and 5 in files before format 3.
    Json file = SavedFile(6);
    file["terms"] = {40, 40, 40};
    file["sizes"] = {450, 450};
    file["command"] = {"comparebench"};
    EXPECT_EQ(Reason(file), "");
    Json older = SavedFile(5);
    older["terms"] = {40, 40, 40};
    older["sizes"] = {450, 450};
    older["command"] = {"comparebench"};
    EXPECT_NE(Reason(older), "");
    older["format"] = 2;
    EXPECT_EQ(Reason(older), "");
}

// Format 1 made the bound from the tasks' wall times, wherever the waiting was split.
TEST(SavedRunChecks, TakeAFormatOneFileWithItsBoundFromWallTimes) {
    Json file = SavedFile(5, false);
    file["format"] = 1;
    file["readyTimeKnown"] = true;
    for (const char* key : {"speedupInterval", "verdict", "guess"}) {
        file.erase(key);
    }
    EXPECT_EQ(Reason(file), "");
}

struct Change {
    const char* Name;
    std::function<void(Json&)> Make;
    std::string Field;
};

class FiguresThatDoNotFit : public testing::TestWithParam<Change> {};

TEST_P(FiguresThatDoNotFit, AreRefusedNamingTheFirstField) {
    Json file = SavedFile(4);
    GetParam().Make(file);
    EXPECT_EQ(Reason(file), "pole \"" + GetParam().Field + "\" nie zgadza się z resztą pliku");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FiguresThatDoNotFit,
    testing::Values(
        Change{"MoreFasterPairsThanRuns", [](Json& f) { f["pairsFaster"] = 100; }, "pairsFaster"},
        Change{"FasterPairsNotTheRuns",
               [](Json& f) { f["pairsFaster"] = f["pairsFaster"].get<int>() - 1; }, "pairsFaster"},
        Change{"MinOverMax",
               [](Json& f) {
                   f["sequential"]["min"] = 9;
                   f["sequential"]["max"] = 1;
               },
               "sequential.min"},
        Change{"MedianOverMax", [](Json& f) { f["threaded"]["median"] = 5; }, "threaded.max"},
        Change{"CountNotRuns", [](Json& f) { f["threaded"]["count"] = 100; }, "threaded.count"},
        Change{"MedianNotTheRuns",
               [](Json& f) {
                   f["sequential"]["median"] = f["sequential"]["median"].get<double>() * 1.01;
               },
               "sequential.median"},
        Change{"PairRatio", [](Json& f) { f["pairRatios"][2] = 1.5; }, "pairRatios[2]"},
        Change{"SpeedupOverTheBound",
               [](Json& f) {
                   f["speedup"] = 999999;
                   f["bound"] = 1;
                   f["efficiency"] = 0;
               },
               "speedup"},
        Change{"Work", [](Json& f) { f["work"] = 1; }, "work"},
        Change{"Bound", [](Json& f) { f["bound"] = 1.5; }, "bound"},
        Change{"Efficiency", [](Json& f) { f["efficiency"] = 0; }, "efficiency"},
        Change{"MoreProcessorsThanTheMachine", [](Json& f) { f["processors"] = 8; }, "processors"},
        Change{"MachineUsedMoreThanItHas", [](Json& f) { f["machine"]["processors"] = 64; },
               "machine.processors"},
        Change{"MachineOfOtherProcessorsThanTheRun",
               [](Json& f) { f["machine"]["logicalProcessors"] = 8; }, "logicalProcessors"},
        Change{"RunOfOtherProcessorsThanTheMachine", [](Json& f) { f["processors"] = 1; },
               "processors"},
        Change{"IntervalNotThePairs",
               [](Json& f) {
                   f["speedupInterval"]["low"] = 500;
                   f["speedupInterval"]["high"] = 900;
               },
               "speedupInterval.low"},
        Change{"IntervalWiderThanThePairs",
               [](Json& f) {
                   f["speedupInterval"]["high"] = f["speedupInterval"]["high"].get<double>() * 2;
               },
               "speedupInterval.high"},
        // 4 pairs cover with 87.5 %: a coverage that is not theirs, below 90 % as theirs is.
        Change{"CoverageNotThePairs", [](Json& f) { f["speedupInterval"]["confidence"] = 0.8; },
               "speedupInterval.confidence"},
        Change{"CommandOfAnotherProgram",
               [](Json& f) {
                   f["command"] = {"rm", "-rf", "/"};
               },
               "command"},
        Change{"CommandEmpty", [](Json& f) { f["command"] = Json::array(); }, "command"},
        Change{"CommandOfAProgramInAnotherFolder",
               [](Json& f) { f["command"][0] = "/tmp/x/comparebench"; }, "command"},
        Change{"CommandOfAProgramInThisFolder", [](Json& f) { f["command"][0] = "./comparebench"; },
               "command"},
        Change{"CommandOfOtherTermsAndSizes",
               [](Json& f) {
                   f["command"] = {"comparebench", "--runs", "4", "40", "40", "40", "450", "450"};
               },
               "command"},
        // Made on Linux, whichever system the test runs on.
        Change{"CommandWithExeFromLinux",
               [](Json& f) {
                   f["commandShell"] = "posix";
                   f["command"][0] = "comparebench.exe";
               },
               "command"},
        Change{"CommandOfOtherTerms", [](Json& f) { f["command"][5] = "40"; }, "command"},
        Change{"CommandOfOtherSizes", [](Json& f) { f["command"][9] = "50"; }, "command"},
        Change{"CommandOfOtherRuns", [](Json& f) { f["command"][2] = "5"; }, "command"},
        Change{"CommandWithoutItsRuns",
               [](Json& f) { f["command"] = {"comparebench", "15", "25", "35", "150", "450"}; },
               "command"},
        Change{"CommandWithFourNumbers",
               [](Json& f) {
                   f["command"] = {"comparebench", "--runs", "4", "15", "25", "35", "150"};
               },
               "command"},
        Change{"CommandThatCompares",
               [](Json& f) {
                   f["command"] = {"comparebench", "--compare", "a.json"};
               },
               "command"},
        Change{"CommandNotUnderstood", [](Json& f) { f["command"].push_back("--runs=4;rm -rf ~"); },
               "command"},
        Change{"TaskBeforeItsRun",
               [](Json& f) { f["threadedRuns"][0]["tasks"][0]["start"] = -1000; },
               "threadedRuns[0].tasks[0].start"},
        Change{"TaskAfterItsRun", [](Json& f) { f["sequentialRuns"][1]["tasks"][4]["end"] = 50; },
               "sequentialRuns[1].tasks[4].end"},
        Change{"MoreProcessorTimeThanWallTime",
               [](Json& f) { f["threadedRuns"][3]["tasks"][2]["cpuSeconds"] = 1; },
               "threadedRuns[3].tasks[2].cpuSeconds"},
        Change{"PartsOverTheWhole",
               [](Json& f) { f["threadedRuns"][3]["tasks"][2]["readySeconds"] = 1; },
               "threadedRuns[3].tasks[2].readySeconds"}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.Name); });

}  // namespace
