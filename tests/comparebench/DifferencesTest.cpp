// Two saved runs whose difference is known: the main cause is the part that changed, the
// parts add up to the wall time's difference, and files of other choices get none.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "comparebench/compare/ComparedRunsJson.h"
#include "comparebench/compare/Differences.h"
#include "comparebench/presenting/ClassChart.h"
#include "comparebench/presenting/ComparedRunsText.h"
#include "comparebench/presenting/ReportPage.h"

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
    // In the sentence, of the five threads, up to the first file's name.
    const char* clause;
    // Task 2's row in the five threads' table: the wall difference, then on a processor,
    // waiting for one and blocked.
    std::array<const char*, 4> task2;
    // Small changes of task 1, of every part, that must not outweigh the one made.
    Parts threadedTask1{0.41, 0.005, 0.004};
    char separator = ',';
    // The differences too small to name a cause of: none marked, none in the JSON file.
    bool none = false;
};

// The text with every run of spaces made one: the console's columns, read as words.
std::string OneSpaced(const std::string& text) {
    std::string spaced;
    for (const char c : text) {
        if (c != ' ' || spaced.empty() || spaced.back() != ' ') {
            spaced += c;
        }
    }
    return spaced;
}

void PrintTo(const CauseCase& c, std::ostream* os) {
    *os << c.name;
}

// A and B of the case, and what the console and the page say of them.
class MainCause : public testing::TestWithParam<CauseCase> {
  protected:
    void SetUp() override {
        const CauseCase& c = GetParam();
        const std::array<Parts, 5> base{};
        std::array<Parts, 5> changed{};
        changed[1] = c.threadedTask2;
        changed[0] = c.threadedTask1;
        runs_ = {{"A.json", Saved(base, base)}, {"B.json", Saved(base, changed)}};
        console_ = ComparedRunsText(runs_, c.separator);
        page_ = ComparedRunsPage(runs_, c.separator);
    }

    std::optional<FileDifference> Difference() const {
        return DifferenceOf(runs_[0].Run, runs_[1].Run);
    }
    // The main cause as the page's and the JSON file's marks name it.
    std::string Named() const { return GetParam().none ? "none" : CauseName(GetParam().expected); }

    std::vector<NamedRun> runs_;
    std::string console_;
    std::string page_;
};

TEST_P(MainCause, IsThePartThatChangedAndThePartsAddUp) {
    const CauseCase& c = GetParam();
    const std::optional<FileDifference> difference = Difference();
    ASSERT_TRUE(difference);
    EXPECT_EQ(difference->Threaded.MainCause, c.expected);
    // The measured parts, each against what the case changed of it (the blocked part is
    // the remainder of the wall difference by design, so only its value is checked):
    // task 1 by its small changes, task 2 by the case's, the others not at all.
    const Parts base1;
    const Parts changes[5] = {{c.threadedTask1.cpu - base1.cpu, c.threadedTask1.ready - base1.ready,
                               c.threadedTask1.blocked - base1.blocked},
                              {c.threadedTask2.cpu - base1.cpu, c.threadedTask2.ready - base1.ready,
                               c.threadedTask2.blocked - base1.blocked},
                              {0, 0, 0},
                              {0, 0, 0},
                              {0, 0, 0}};
    for (std::size_t k = 0; k < 5; ++k) {
        const TaskDifference& task = difference->Threaded.Tasks[k];
        EXPECT_NEAR(task.WallSeconds, changes[k].cpu + changes[k].ready + changes[k].blocked, 1e-12)
            << "task " << k + 1;
        EXPECT_NEAR(task.CpuSeconds, changes[k].cpu, 1e-12) << "task " << k + 1;
        EXPECT_NEAR(task.ReadySeconds, changes[k].ready, 1e-12) << "task " << k + 1;
        EXPECT_NEAR(task.BlockedSeconds, changes[k].blocked, 1e-12) << "task " << k + 1;
    }
    for (const TaskDifference& task : difference->Sequential.Tasks) {
        EXPECT_NEAR(task.WallSeconds, 0, 1e-12);
        EXPECT_NEAR(task.CpuSeconds, 0, 1e-12);
        EXPECT_NEAR(task.ReadySeconds, 0, 1e-12);
        EXPECT_NEAR(task.BlockedSeconds, 0, 1e-12);
    }
    const std::string sentence = DifferenceSentence("A.json", "B.json", *difference, c.separator);
    EXPECT_NE(sentence.find("Na B.json pięć wątków " + std::string(c.clause) +
                            " A.json, a jeden wątek liczył na procesorze tyle samo (sumy po "
                            "pięciu zadaniach)."),
              std::string::npos)
        << sentence;
    // The page and the console say it at the top.
    EXPECT_EQ(console_.rfind(sentence, 0), 0u);
    EXPECT_NE(page_.find(sentence), std::string::npos);
}

// Task by task, from the same numbers: the wall difference is the sum of the parts, and
// the run's main cause marked where the sentence names a difference.
TEST_P(MainCause, IsMarkedTaskByTask) {
    const CauseCase& c = GetParam();
    const std::optional<FileDifference> difference = Difference();
    ASSERT_TRUE(difference);
    EXPECT_EQ(difference->Threaded.None(), c.none);
    const std::size_t cause = c.none ? 0 : static_cast<std::size_t>(c.expected) + 1;
    std::string row = std::string("2: Fibonacci 40 pięć wątków ") + c.task2[0] + " =";
    std::string cells = std::string(
                            "<tr><th scope=\"row\">2: Fibonacci 40</th><td>pięć "
                            "wątków</td><td>") +
                        c.task2[0] + "</td>";
    for (std::size_t part = 1; part < 4; ++part) {
        row += std::string(part > 1 ? " + " : " ") + c.task2[part] + (part == cause ? "*" : "");
        cells +=
            std::string(part == cause ? "<td class=\"cause\">" : "<td>") + c.task2[part] + "</td>";
    }
    if (c.none) {
        EXPECT_NE(console_.find("zadanie po zadaniu, B.json wobec A.json (w każdej części różnice "
                                "zadań, dodane bez znaku, są poniżej 0" +
                                std::string(1, c.separator) + "500 ms): bez różnicy\n"),
                  std::string::npos)
            << console_;
    } else {
        EXPECT_NE(OneSpaced(console_).find(row + "\n"), std::string::npos) << console_;
    }
    EXPECT_EQ(console_.find('*') != std::string::npos, !c.none) << console_;
    EXPECT_NE(page_.find(cells + "</tr>"), std::string::npos) << page_;
    EXPECT_EQ(page_.find("<td class=\"cause\">") != std::string::npos, !c.none) << page_;
    EXPECT_NE(page_.find("<tbody data-run=\"threaded\" data-main-cause=\"" + Named() + "\">"),
              std::string::npos);
    // The one thread's run is the same in both files: no cause to mark.
    EXPECT_NE(page_.find("<tbody data-run=\"sequential\" data-main-cause=\"none\">"),
              std::string::npos);
}

// The JSON file's main cause is the one marked.
TEST_P(MainCause, IsTheJsonFilesMainCause) {
    const CauseCase& c = GetParam();
    const auto json = nlohmann::json::parse(ComparedRunsJson(runs_));
    EXPECT_EQ(json["format"], 3);
    const auto& differences = json["comparison"]["differences"];
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[1]["run"], "threaded");
    EXPECT_EQ(differences[1]["from"], "A.json");
    EXPECT_EQ(differences[1]["to"], "B.json");
    EXPECT_EQ(differences[1]["mainCause"], Named());
    EXPECT_EQ(differences[0]["mainCause"], "none");
    const auto& task2 = differences[1]["tasks"][1];
    EXPECT_EQ(task2["task"], 2);
    EXPECT_NEAR(task2["wallSeconds"].get<double>(),
                (c.threadedTask2.cpu + c.threadedTask2.ready + c.threadedTask2.blocked) -
                    (0.4 + 0.01 + 0.002),
                1e-9);
    EXPECT_EQ(json["comparison"]["files"].size(), 2u);
    EXPECT_EQ(json["comparison"]["files"][1]["verdict"], "undecided");  // one pair
}

INSTANTIATE_TEST_SUITE_P(Cases, MainCause,
                         testing::Values(
                             // A slower processor: the same task computed 0.2 s longer.
                             CauseCase{"more_computing",
                                       {0.6, 0.01, 0.002},
                                       Cause::Cpu,
                                       "liczyło na procesorze o 210 ms dłużej niż na",
                                       {"+200 ms", "+200 ms", "0 ms", "0 ms"}},
                             // Another program on the processors: 0.41 s more waiting for one.
                             CauseCase{"more_waiting",
                                       {0.4, 0.42, 0.002},
                                       Cause::Ready,
                                       "czekało na procesor o 405 ms dłużej niż na",
                                       {"+410 ms", "0 ms", "+410 ms", "0 ms"}},
                             // A slow disk: its result file blocked it 0.3 s longer.
                             CauseCase{"more_blocked",
                                       {0.4, 0.01, 0.302},
                                       Cause::Blocked,
                                       "było zablokowanych o 302 ms dłużej niż na",
                                       {"+300 ms", "0 ms", "0 ms", "+300 ms"}},
                             // Faster on B: said so.
                             CauseCase{"less_computing",
                                       {0.1, 0.01, 0.002},
                                       Cause::Cpu,
                                       "liczyło na procesorze o 290 ms krócej niż na",
                                       {"−300 ms", "−300 ms", "0 ms", "0 ms"}},
                             // Blocked 0.47 ms longer in task 2 and 0.13 ms shorter in task 1:
                             // 0.60 ms without the signs, the main cause, 0.34 ms with them,
                             // which the sentence says. The report's separator throughout.
                             CauseCase{"blocked_longer_and_shorter",
                                       {0.4, 0.01, 0.00247},
                                       Cause::Blocked,
                                       "było zablokowanych o 0.340 ms dłużej niż na",
                                       {"+0.470 ms", "0 ms", "0 ms", "+0.470 ms"},
                                       {0.4, 0.01, 0.00187},
                                       '.'},
                             // Longer in one task as much as shorter in the other: a
                             // difference, marked, whose sum is none.
                             CauseCase{"blocked_longer_as_much_as_shorter",
                                       {0.4, 0.01, 0.0023},
                                       Cause::Blocked,
                                       "było zablokowanych w jednych zadaniach dłużej, w innych "
                                       "krócej, w sumie tyle samo co na",
                                       {"+0,300 ms", "0 ms", "0 ms", "+0,300 ms"},
                                       {0.4, 0.01, 0.0017}},
                             // 0.3 ms without the signs: too little to name a cause of, in
                             // the sentence, the tables and the JSON file alike.
                             CauseCase{"too_little_to_name",
                                       {0.4, 0.01, 0.0022},
                                       Cause::Blocked,
                                       "było zablokowanych tyle samo co na",
                                       {"+0.200 ms", "0 ms", "0 ms", "+0.200 ms"},
                                       {0.4, 0.01, 0.0021},
                                       '.',
                                       true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Two small saved runs whose parts are known, worked out by hand: in five threads, task 1
// computed 200 ms more, task 3 waited 100 ms more for a processor, task 4 was blocked
// 50 ms more (a slow disk), task 5 computed 30 ms less and waited 10 ms more; in one
// thread, task 2 was blocked 20 ms more. Each part of each task is the change made to it;
// where one file does not split the waiting, the waiting is all counted as blocked.
struct KnownPartsCase {
    const char* name;
    bool waitingSplit;
    // Per task: wall, on a processor, waiting for one, blocked.
    std::array<std::array<double, 4>, 5> threaded;
    Cause threadedCause;
    double threadedCauseSeconds;  // with the signs
    double threadedCauseAbsolute;
};

void PrintTo(const KnownPartsCase& c, std::ostream* os) {
    *os << c.name;
}

class KnownParts : public testing::TestWithParam<KnownPartsCase> {};

TEST_P(KnownParts, AreTheChangesMadeTaskByTask) {
    const KnownPartsCase& c = GetParam();
    const std::array<Parts, 5> base{};
    std::array<Parts, 5> threaded{};
    threaded[0].cpu = 0.6;
    threaded[2].ready = 0.11;
    threaded[3].blocked = 0.052;
    threaded[4] = {0.37, 0.02, 0.002};
    std::array<Parts, 5> sequential{};
    sequential[1].blocked = 0.022;
    const SavedRun from = Saved(base, base);
    SavedRun to = Saved(sequential, threaded);
    if (!c.waitingSplit) {
        // Saved where the system does not tell the time ready (Windows).
        to.Shown = FiguresOf(to.Runs, 2, 2, false);
    }
    const std::optional<FileDifference> difference = DifferenceOf(from, to);
    ASSERT_TRUE(difference);
    EXPECT_EQ(difference->WaitingSplit, c.waitingSplit);
    for (std::size_t k = 0; k < 5; ++k) {
        const TaskDifference& task = difference->Threaded.Tasks[k];
        EXPECT_NEAR(task.WallSeconds, c.threaded[k][0], 1e-12) << "task " << k + 1;
        EXPECT_NEAR(task.CpuSeconds, c.threaded[k][1], 1e-12) << "task " << k + 1;
        EXPECT_NEAR(task.ReadySeconds, c.threaded[k][2], 1e-12) << "task " << k + 1;
        EXPECT_NEAR(task.BlockedSeconds, c.threaded[k][3], 1e-12) << "task " << k + 1;
    }
    EXPECT_EQ(difference->Threaded.MainCause, c.threadedCause);
    EXPECT_NEAR(difference->Threaded.CauseSeconds, c.threadedCauseSeconds, 1e-12);
    EXPECT_NEAR(difference->Threaded.CauseAbsoluteSeconds, c.threadedCauseAbsolute, 1e-12);
    // One thread: only task 2, blocked 20 ms more, whether the waiting is split or not.
    for (std::size_t k = 0; k < 5; ++k) {
        const TaskDifference& task = difference->Sequential.Tasks[k];
        const double blocked = k == 1 ? 0.02 : 0;
        EXPECT_NEAR(task.WallSeconds, blocked, 1e-12) << "task " << k + 1;
        EXPECT_NEAR(task.CpuSeconds, 0, 1e-12) << "task " << k + 1;
        EXPECT_NEAR(task.ReadySeconds, 0, 1e-12) << "task " << k + 1;
        EXPECT_NEAR(task.BlockedSeconds, blocked, 1e-12) << "task " << k + 1;
    }
    EXPECT_EQ(difference->Sequential.MainCause, Cause::Blocked);
    EXPECT_NEAR(difference->Sequential.CauseSeconds, 0.02, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownParts,
    testing::Values(
        // On a processor 0.2 + 0.03 = 230 ms without the signs (170 ms with them), waiting
        // 0.1 + 0.01 = 110 ms, blocked 50 ms: the processor is the main cause.
        KnownPartsCase{"waiting_split",
                       true,
                       {{{0.2, 0.2, 0, 0},
                         {0, 0, 0, 0},
                         {0.1, 0, 0.1, 0},
                         {0.05, 0, 0, 0.05},
                         {-0.02, -0.03, 0.01, 0}}},
                       Cause::Cpu,
                       0.17,
                       0.23},
        // The same runs, one file not splitting the waiting: tasks 3 and 5 waited, which
        // now counts as blocked (0.1 + 0.05 + 0.01 = 160 ms), still less than 230 ms.
        KnownPartsCase{"waiting_not_split",
                       false,
                       {{{0.2, 0.2, 0, 0},
                         {0, 0, 0, 0},
                         {0.1, 0, 0, 0.1},
                         {0.05, 0, 0, 0.05},
                         {-0.02, -0.03, 0, 0.01}}},
                       Cause::Cpu,
                       0.17,
                       0.23}),
    [](const auto& info) { return std::string(info.param.name); });

// Files of other choices have other tasks: no differences, and a note why.
TEST(Differences, AreNotTakenBetweenOtherChoices) {
    const std::array<Parts, 5> base{};
    std::vector<NamedRun> runs{{"A.json", Saved(base, base)}, {"B.json", Saved(base, base)}};
    runs[1].Run.Choices.Terms = {35, 35, 35};
    EXPECT_FALSE(DifferenceOf(runs[0].Run, runs[1].Run));
    const std::string text = ComparedRunsText(runs, ',');
    EXPECT_EQ(text.rfind("B.json mierzył inne wybory (wyrazy 35 35 35, tablice 450 450)", 0), 0u)
        << text;
    const auto json = nlohmann::json::parse(ComparedRunsJson(runs));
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
    ASSERT_NO_THROW(text = ComparedRunsJson(runs));
    const auto json = nlohmann::json::parse(text);  // strict: throws on what is not UTF-8
    const auto& comparison = json["comparison"];
    EXPECT_EQ(comparison["files"][1]["file"], "bad\uFFFD.json");
    EXPECT_EQ(comparison["differences"][0]["to"], "bad\uFFFD.json");
    EXPECT_EQ(comparison["otherChoices"][0], "other\uFFFD.json");
    EXPECT_EQ(json["replacedInvalidUtf8"], nlohmann::json::array({"file", "to", "otherChoices"}));
    runs.resize(1);
    EXPECT_FALSE(nlohmann::json::parse(ComparedRunsJson(runs)).contains("replacedInvalidUtf8"));
}

// A class's counts of causes in one sentence, each noun in the form its count takes.
TEST(Differences, AreCountedForAClassInOneSentence) {
    struct Case {
        std::array<int, 5> counts;  // cpu, ready, blocked, none, other choices
        const char* expected;
    };
    const Case cases[] = {
        {{12, 5, 0, 0, 0},
         "Wobec A: pięć wątków różniło się najbardziej czasem na procesorze w 12 plikach, "
         "czekaniem na procesor w 5."},
        {{1, 0, 0, 0, 0},
         "Wobec A: pięć wątków różniło się najbardziej czasem na procesorze w 1 "
         "pliku."},
        {{0, 2, 0, 1, 1},
         "Wobec A: pięć wątków różniło się najbardziej czekaniem na procesor w 2 plikach; bez "
         "różnicy w 1 pliku; 1 plik mierzył inne wybory, więc jego zadań nie porównuję."},
        {{0, 0, 0, 3, 22},
         "Wobec A: żaden z porównanych plików nie różnił się w pięciu wątkach; 22 pliki mierzyły "
         "inne wybory, więc ich zadań nie porównuję."},
        // None compared: not said to have differed in nothing.
        {{0, 0, 0, 0, 29},
         "Wobec A: żadnego pliku nie można porównać zadanie po zadaniu; 29 plików mierzyło inne "
         "wybory, więc ich zadań nie porównuję."}};
    for (const Case& c : cases) {
        EXPECT_EQ(
            CausesCounted("A", c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.counts[4]),
            c.expected);
    }
}

// A class: one chart titled with its count, one line a file without brackets in
// brackets, and each file's differences task by task, on the console and folded on the
// page.
TEST(Differences, AreToldTaskByTaskForEachFileOfAClass) {
    const std::array<Parts, 5> base{};
    std::array<Parts, 5> changed{};
    changed[1] = {0.6, 0.01, 0.002};
    std::vector<NamedRun> runs;
    for (int i = 1; i <= 33; ++i) {
        runs.push_back(
            {"sala" + std::to_string(i) + ".json", Saved(base, i % 2 == 0 ? changed : base)});
    }
    EXPECT_NE(ClassChartSvg(runs, ',').find(">Klasa: 33 maszyny, "), std::string::npos);
    const std::string console = ComparedRunsText(runs, ',');
    for (std::size_t at = console.find("\nplik "); at != std::string::npos;
         at = console.find("\nplik ", at + 1)) {
        const std::string line = console.substr(at + 1, console.find('\n', at + 1) - at - 1);
        int depth = 0;
        int deepest = 0;
        for (const char c : line) {
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            deepest = std::max(deepest, depth);
        }
        EXPECT_EQ(deepest, 1) << line;
        EXPECT_NE(line.find(", pewność 0 %), nierozstrzygnięte, "), std::string::npos) << line;
    }
    const std::string spaced = OneSpaced(console);
    EXPECT_NE(spaced.find("zadanie po zadaniu, sala2.json wobec sala1.json (różnica = na "
                          "procesorze + czeka na procesor + zablokowane; * główna przyczyna w "
                          "przebiegu):\n zadanie przebieg różnica na procesorze czeka na "
                          "procesor zablokowane\n"),
              std::string::npos)
        << console;
    EXPECT_NE(spaced.find("2: Fibonacci 40 pięć wątków +200 ms = +200 ms* + 0 ms + 0 ms\n"),
              std::string::npos);
    EXPECT_NE(console.find("zadanie po zadaniu, sala3.json wobec sala1.json (w każdej części "
                           "różnice zadań, dodane bez znaku, są poniżej 0,500 ms): bez różnicy\n"),
              std::string::npos);
    const std::string page = ComparedRunsPage(runs, ',');
    std::size_t folded = 0;
    for (std::size_t at = page.find("<details>"); at != std::string::npos;
         at = page.find("<details>", at + 1)) {
        const std::string details = page.substr(at, page.find("</details>", at) - at);
        EXPECT_EQ(details.find("<table class=\"differences\">") != std::string::npos, folded > 0);
        ++folded;
    }
    EXPECT_EQ(folded, runs.size());
    // Outside the folds, only the class's own table.
    EXPECT_EQ(page.find("<table class=\"differences\">"),
              page.find("<table class=\"differences\">", page.find("<details>")));
}

}  // namespace
