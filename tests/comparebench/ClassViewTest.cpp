// A class as a teacher meets it: its files in natural order with the reference first,
// its runs too short to mean anything marked wherever it is shown, each count of
// processors' median and spread, and the files refused listed with their reasons while
// the others are compared.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "comparebench/compare/ClassOrder.h"
#include "comparebench/compare/ComparedRunsJson.h"
#include "comparebench/presenting/ClassChart.h"
#include "comparebench/presenting/ComparedRunsText.h"
#include "comparebench/presenting/ReportPage.h"

namespace {

// One repetition of each run: five tasks of 0.4 s one after another, and in five threads
// `threadedSeconds` each (a speedup of 1.6 by default, within the bound of two processors).
SavedRun Saved(double threadedSeconds = 1.25) {
    SavedRun run;
    run.Choices.Runs = 1;
    Repetition sequential;
    Repetition threaded;
    for (std::size_t k = 0; k < 5; ++k) {
        sequential.Tasks[k].Start = 0.4 * static_cast<double>(k);
        sequential.Tasks[k].End = 0.4 * static_cast<double>(k + 1);
        sequential.Tasks[k].CpuSeconds = 0.4;
        threaded.Tasks[k].End = threadedSeconds;
        threaded.Tasks[k].CpuSeconds = threadedSeconds;
    }
    sequential.Seconds = 2.0;
    threaded.Seconds = threadedSeconds;
    run.Runs.Sequential = {sequential};
    run.Runs.Threaded = {threaded};
    run.Shown = FiguresOf(run.Runs, 2, 2);
    return run;
}

// The run as its own figures mark one too short to mean anything.
SavedRun TooShortRun() {
    SavedRun run = Saved();
    run.Shown.Warnings.push_back({"short", "przebieg jednowątkowy trwa tylko 1,00 ms"});
    return run;
}

std::vector<NamedRun> ClassOf(int size) {
    std::vector<NamedRun> runs;
    for (int i = 1; i <= size; ++i) {
        runs.push_back({"k" + std::to_string(i) + ".json", Saved()});
    }
    return runs;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

TEST(ClassOrder, ReadsDigitsAsNumbers) {
    struct Case {
        const char* first;
        const char* second;
        bool before;
    };
    const Case cases[] = {
        {"k2.json", "k10.json", true},
        {"k10.json", "k2.json", false},
        {"sala/k9.json", "sala/k10.json", true},
        {"k02.json", "k10.json", true},
        // Equal as numbers: the fewer leading zeros first, and never both ways.
        {"k2.json", "k02.json", true},
        {"k02.json", "k2.json", false},
        {"k2.json", "k2.json", false},
        {"a.json", "b.json", true},
        {"K1.json", "k1.json", true},  // bytes outside the digits
        {"k1.json", "k1a.json", true},
        {"k", "k1", true},
        {"k99999999999999999999999.json", "k100000000000000000000000.json", true},
        {"1-2.json", "1-10.json", true},
        {"", "a", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NaturallyBefore(c.first, c.second), c.before) << c.first << " " << c.second;
    }
}

TEST(ClassOrder, KeepsTheReferenceFirstAndOrdersTheOthersNaturally) {
    std::vector<NamedRun> runs;
    for (const char* name : {"k10.json", "k1.json", "k2.json", "k20.json", "k3.json"}) {
        runs.push_back({name, Saved()});
    }
    const auto names = [](const std::vector<NamedRun>& ordered) {
        std::string text;
        for (const NamedRun& named : ordered) {
            text += named.File + " ";
        }
        return text;
    };
    EXPECT_EQ(names(InClassOrder(runs, 0)), "k10.json k1.json k2.json k3.json k20.json ");
    EXPECT_EQ(names(InClassOrder(runs, 4)), "k3.json k1.json k2.json k10.json k20.json ");
    std::vector<RefusedFile> refused{{"z10.json", "a"}, {"z9.json", "b"}};
    SortNaturally(refused);
    EXPECT_EQ(refused[0].File, "z9.json");
}

TEST(ClassSpread, IsTheMedianTheQuartilesAndTheEnds) {
    struct Case {
        std::vector<double> values;
        SpeedupSpread expected;
    };
    const Case cases[] = {
        {{1.5}, {1.5, 1.5, 1.5, 1.5, 1.5}},
        {{2, 1}, {1.5, 1.25, 1.75, 1, 2}},
        {{1, 2, 3, 4, 5}, {3, 2, 4, 1, 5}},
        {{4, 1, 3, 2}, {2.5, 1.75, 3.25, 1, 4}},
        // One far value moves the ends, not the median.
        {{1.0, 1.01, 1.02, 0.99, 9.0}, {1.01, 1.0, 1.02, 0.99, 9.0}},
    };
    for (const Case& c : cases) {
        const SpeedupSpread spread = SpreadOf(c.values);
        EXPECT_DOUBLE_EQ(spread.Median, c.expected.Median);
        EXPECT_DOUBLE_EQ(spread.LowerQuartile, c.expected.LowerQuartile);
        EXPECT_DOUBLE_EQ(spread.UpperQuartile, c.expected.UpperQuartile);
        EXPECT_DOUBLE_EQ(spread.Least, c.expected.Least);
        EXPECT_DOUBLE_EQ(spread.Most, c.expected.Most);
    }
}

// Each count of processors: its files, those too short left out of its figures, and a
// count whose every file is too short has none.
TEST(ClassSpread, IsTakenAtEachCountWithoutTheRunsTooShort) {
    std::vector<NamedRun> runs = ClassOf(30);
    const double speedups[] = {0.96, 1.6, 0.8, 1.2};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Figures& figures = runs[i].Run.Shown;
        figures.Processors = i < 4 ? 1 : i < 28 ? 2 : 4;
        figures.Speedup = i < 4 ? speedups[i] : 1.5 + 0.01 * static_cast<double>(i);
    }
    runs[10].Run.Shown.Warnings.push_back({"short", "…"});
    runs[10].Run.Shown.Speedup = 40;  // must not move the median
    runs[28] = {"k29.json", TooShortRun()};
    runs[28].Run.Shown.Processors = 4;
    runs[29] = {"k30.json", TooShortRun()};
    runs[29].Run.Shown.Processors = 4;
    const ComparedRuns compared = CompareRuns(runs);
    ASSERT_EQ(compared.ByProcessors.size(), 3u);
    const ProcessorCountSpeedups& one = compared.ByProcessors[0];
    EXPECT_EQ(one.Processors, 1);
    EXPECT_EQ(one.Files, 4);
    EXPECT_EQ(one.Short, 0);
    ASSERT_TRUE(one.Speedups);
    EXPECT_DOUBLE_EQ(one.Speedups->Median, 1.08);
    EXPECT_DOUBLE_EQ(one.Speedups->Least, 0.8);
    const ProcessorCountSpeedups& two = compared.ByProcessors[1];
    EXPECT_EQ(two.Files, 24);
    EXPECT_EQ(two.Short, 1);
    ASSERT_TRUE(two.Speedups);
    EXPECT_LT(two.Speedups->Most, 2);
    EXPECT_EQ(compared.ByProcessors[2].Short, 2);
    EXPECT_FALSE(compared.ByProcessors[2].Speedups);
    EXPECT_EQ(compared.ShortRuns, 3);

    // Said on the console and the page, with the user's separator.
    const std::string console = ComparedRunsText(runs, ',');
    EXPECT_NE(console.find("\n  na 1 procesorze, 4 pliki: mediana 1,08; środkowa połowa 0,92 … "
                           "1,30; od 0,80 do 1,60\n"),
              std::string::npos)
        << console;
    EXPECT_NE(console.find("\n  na 2 procesorach, 23 pliki (pominięto 1 za krótki): mediana "),
              std::string::npos);
    EXPECT_NE(console.find("\n  na 4 procesorach, 0 plików (pominięto 2 za krótkie): każdy za "
                           "krótki, by coś znaczyć\n"),
              std::string::npos);
    const std::string page = ComparedRunsPage(runs, ',');
    EXPECT_NE(page.find("<tr><th scope=\"row\">1</th><td>4</td><td><data class=\"median\" "
                        "value=\"1.080000\">1,08</data></td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<tr><th scope=\"row\">2</th><td>23 (i 1 za krótki)</td>"),
              std::string::npos);
}

// A run too short to mean anything: named in the class page's first sentence, its
// verdict "za krótki" in the table and on the console, its point hollow, and no mark
// over the bound however far its efficiency lies over it.
TEST(ClassView, MarksTheRunsTooShortToMeanAnything) {
    struct Case {
        const char* name;
        std::vector<int> tooShort;  // their places, from 0
        const char* opening;        // the page's finding opens so
    };
    const Case cases[] = {
        {"none", {}, "<section class=\"finding\" aria-label=\"Różnice\">\n<p class=\"reference\">"},
        {"one",
         {6},
         "<section class=\"finding\" aria-label=\"Różnice\">\n<p class=\"warning\" "
         "data-kind=\"short\"><strong>Uwaga:</strong> Za krótki, by coś znaczyć: 1 z 30 "
         "przebiegów (k7.json). Jego pięć zadań"},
        {"three",
         {0, 6, 29},
         "<section class=\"finding\" aria-label=\"Różnice\">\n<p class=\"warning\" "
         "data-kind=\"short\"><strong>Uwaga:</strong> Za krótkie, by coś znaczyć: 3 z 30 "
         "przebiegów (k1.json, k7.json, k30.json). Ich pięć zadań"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NamedRun> runs = ClassOf(30);
        for (const int i : c.tooShort) {
            runs[static_cast<std::size_t>(i)].Run = TooShortRun();
            // As such a run often is: far over its bound.
            runs[static_cast<std::size_t>(i)].Run.Shown.Efficiency = 1.1;
        }
        const ComparisonNotes notes{{}, "pierwszy podany plik"};
        const std::string page = ComparedRunsPage(runs, ',', notes);
        const std::size_t finding = page.find("<section class=\"finding\"");
        EXPECT_EQ(page.find(c.opening), finding) << page.substr(finding, 400);
        EXPECT_EQ(Count(page, "<td class=\"short\"><mark>za krótki</mark></td>"),
                  c.tooShort.size());
        EXPECT_EQ(Count(page, "\" class=\"short\"><th scope=\"row\">"), c.tooShort.size());
        EXPECT_EQ(page.find("class=\"over-bound\""), std::string::npos);
        EXPECT_EQ(Count(page, "<g class=\"file short\""), c.tooShort.size());
        EXPECT_EQ(page.find("za krótki przebieg: jego liczby") != std::string::npos,
                  !c.tooShort.empty());
        const std::string console = ComparedRunsText(runs, ',', notes);
        EXPECT_EQ(Count(console, "%), za krótki, "), c.tooShort.size()) << console;
        EXPECT_EQ(console.rfind(c.tooShort.empty() ? "Odniesienie: k1.json, pierwszy podany plik.\n"
                                                   : "Za krótki",
                                0),
                  0u)
            << console;
    }
}

// Each point of the chart names its file, for a pointer (its title) and a keyboard (a
// link to its row of the table, whose id it names).
TEST(ClassView, NamesEachPointAndLinksItToItsRow) {
    std::vector<NamedRun> runs = ClassOf(30);
    runs[4].File = "<b>Ola</b> & Co";
    const std::string chart = ClassChartSvg(runs, ',');
    EXPECT_EQ(Count(chart, "<a href=\"#plik-"), 30u);
    EXPECT_NE(chart.find("<a href=\"#plik-5\">\n<title>&lt;b&gt;Ola&lt;/b&gt; &amp; Co: "),
              std::string::npos)
        << chart;
    EXPECT_NE(chart.find("<title>k30.json: "), std::string::npos);
    EXPECT_EQ(chart.find("<b>"), std::string::npos);
    const std::string page = ComparedRunsPage(runs, ',');
    for (int i = 1; i <= 30; ++i) {
        const std::string id = "plik-" + std::to_string(i);
        EXPECT_EQ(Count(page, "<tr id=\"" + id + "\">"), 1u) << id;
        EXPECT_EQ(Count(page, "<a href=\"#" + id + "\">"), 1u) << id;
    }
}

// Files refused: each listed with its reason on the console, the page and in the JSON
// file, in natural order, beside the runs compared; no list where none was refused, and
// a class is the files given.
TEST(ClassView, ListsEveryRefusedFileWithItsReason) {
    struct Case {
        const char* name;
        int readable;
        std::vector<RefusedFile> refused;
    };
    const Case cases[] = {
        {"none of two", 2, {}},
        {"one of two", 1, {{"b.json", "nie można go odczytać: No such file or directory"}}},
        {"two of thirty",
         28,
         {{"k5.json", "to nie jest plik JSON"},
          {"k21.json", "to nie jest plik zapisany przez comparebench --json"}}},
        {"a pattern", 3, {{"sala\\*.json", "żaden plik nie pasuje do tego wzorca"}}},
        {"a name with markup", 3, {{"<i>x</i>.json", "to nie jest plik JSON"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<NamedRun> runs = ClassOf(c.readable);
        const ComparisonNotes notes{c.refused, "pierwszy podany plik"};
        const bool isClass = c.readable + c.refused.size() >= ClassSize;

        const std::string console = ComparedRunsText(runs, ',', notes);
        const std::string page = ComparedRunsPage(runs, ',', notes);
        const auto json = nlohmann::json::parse(ComparedRunsJson(runs, notes));
        EXPECT_EQ(page.find("<table class=\"class\">") != std::string::npos, isClass);
        if (c.refused.empty()) {
            EXPECT_EQ(console.find("Odrzucono"), std::string::npos);
            EXPECT_EQ(page.find("Pliki odrzucone"), std::string::npos);
            EXPECT_FALSE(json["comparison"].contains("refused"));
            continue;
        }
        const std::string counted = "Odrzucono " + std::to_string(c.refused.size()) + " z " +
                                    std::to_string(c.readable + c.refused.size());
        std::string listed = counted;
        for (const RefusedFile& refused : c.refused) {
            listed += "\n  plik " + refused.File + ": " + refused.Reason;
        }
        std::string consoleList = console.substr(console.find(counted));
        consoleList.erase(consoleList.find(" plików (każdy"),
                          consoleList.find(":\n") + 1 - consoleList.find(" plików (każdy"));
        EXPECT_EQ(consoleList, listed + "\n") << console;
        EXPECT_NE(page.find("<p class=\"warning\" data-kind=\"refused\"><strong>Uwaga:</strong> " +
                            counted),
                  std::string::npos);
        // The warning in the finding, before the files.
        EXPECT_LT(page.find("data-kind=\"refused\""), page.find("<figure>"));
        for (const RefusedFile& refused : c.refused) {
            EXPECT_NE(
                page.find("<tr><th scope=\"row\">" + HtmlEscaped(refused.File) +
                          "</th><td class=\"wraps\">" + HtmlEscaped(refused.Reason) + "</td></tr>"),
                std::string::npos)
                << page;
        }
        EXPECT_EQ(page.find("<i>x</i>"), std::string::npos);
        const auto& listedJson = json["comparison"]["refused"];
        ASSERT_EQ(listedJson.size(), c.refused.size());
        for (std::size_t i = 0; i < c.refused.size(); ++i) {
            EXPECT_EQ(listedJson[i]["file"], c.refused[i].File);
            EXPECT_EQ(listedJson[i]["reason"], c.refused[i].Reason);
        }
        EXPECT_EQ(json["comparison"]["files"].size(), runs.size());
    }
}
