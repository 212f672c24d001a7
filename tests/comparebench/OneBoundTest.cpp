// Every output of a comparison shows one bound and one plateau, computed once from the
// per-task medians of the sequential runs: the report's line, the scan's table and
// sentence, the JSON file and both pictures.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "comparebench/Options.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/figures/Warnings.h"
#include "comparebench/presenting/Report.h"
#include "comparebench/presenting/ScalingSvg.h"
#include "comparebench/presenting/ScalingText.h"
#include "comparebench/presenting/Timeline.h"
#include "comparebench/saved/FiguresJson.h"
#include "reporting/NumberText.h"

namespace {

struct BoundCase {
    const char* name;
    // Per repetition, the five tasks' seconds one after another.
    std::vector<std::vector<double>> sequentialRuns;
    int processors;
    double expectedBound;
    int expectedPlateau;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

Repetition OneAfterAnother(const std::vector<double>& seconds) {
    Repetition repetition;
    double at = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        repetition.Tasks[k].Start = at;
        at += seconds[k];
        repetition.Tasks[k].End = at;
        repetition.Tasks[k].CpuSeconds = seconds[k];
    }
    repetition.Seconds = at;
    return repetition;
}

// The attribute's value in the first element of the class given.
double Attribute(const std::string& svg, const std::string& attribute) {
    const std::size_t figures = svg.find("class=\"figures\"");
    const std::size_t at = svg.find(attribute + "=\"", figures);
    return std::stod(svg.substr(at + attribute.size() + 2));
}

class OneBound : public testing::TestWithParam<BoundCase> {};

TEST_P(OneBound, IsTheSameNumberInEveryOutput) {
    const BoundCase& c = GetParam();
    MeasuredRuns comparison;
    for (const std::vector<double>& run : c.sequentialRuns) {
        comparison.Sequential.push_back(OneAfterAnother(run));
        Repetition threaded = OneAfterAnother(run);
        threaded.Seconds /= 2;
        comparison.Threaded.push_back(threaded);
    }
    Options options;
    options.Processors = {1};
    Figures figures = FiguresOf(comparison, c.processors, c.processors);
    const Scaling scaling = ScalingOf(figures, {});

    EXPECT_NEAR(figures.Bound, c.expectedBound, 5e-3);
    EXPECT_EQ(figures.Plateau, c.expectedPlateau);
    const std::string bound = Decimal(figures.Bound, 2, ',');

    const std::string report = ReportText(options, figures, ',');
    EXPECT_NE(report.find("granica maszyny: " + bound + " razy"), std::string::npos) << report;

    const std::string table = ScalingText(options, figures, scaling, ',');
    const std::string row = "\n" + std::string(4, ' ') + std::to_string(c.processors) + "  ";
    const std::size_t rowAt = table.find(row);
    ASSERT_NE(rowAt, std::string::npos) << table;
    const std::string rowText = table.substr(rowAt, table.find('\n', rowAt + 1) - rowAt);
    EXPECT_NE(rowText.find(" " + bound + " "), std::string::npos) << rowText;
    EXPECT_NE(table.find("przestają rosnąć od " + FromProcessors(c.expectedPlateau)),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("więcej niż " + Decimal(figures.Ceiling, 2, ',') + " razy"),
              std::string::npos);

    const auto json =
        nlohmann::json::parse(FiguresJson(options, comparison, figures, scaling, {}, Provenance{}));
    EXPECT_EQ(json["bound"].get<double>(), figures.Bound);
    EXPECT_EQ(json["scaling"][c.processors - 1]["bound"].get<double>(), figures.Bound);
    EXPECT_EQ(json["plateau"].get<int>(), c.expectedPlateau);

    EXPECT_NEAR(Attribute(ScalingSvg(options, figures, scaling, ','), "data-bound"), figures.Bound,
                1e-6);
    EXPECT_EQ(Attribute(ScalingSvg(options, figures, scaling, ','), "data-plateau"),
              c.expectedPlateau);
    const std::string timeline = TimelineSvg(options, comparison, figures, ',');
    EXPECT_NEAR(Attribute(timeline, "data-bound"), figures.Bound, 1e-6);
    EXPECT_NE(timeline.find("granica " + bound), std::string::npos);
}

// Sorts of half a millisecond beside terms of tenths of a second.
constexpr double Sort = 0.0005;
// A task of a tenth of a millisecond: it rises no curve by 0.005.
constexpr double Tiny = 0.0001;

INSTANTIATE_TEST_SUITE_P(
    Cases, OneBound,
    testing::Values(
        // Each term's time rotated over the runs: the medians of each task are all 0.41,
        // while each run's longest is 0.42 (a median of per-run ratios would say 2.93).
        BoundCase{"rotated",
                  {{0.40, 0.41, 0.42, Sort, Sort},
                   {0.41, 0.42, 0.40, Sort, Sort},
                   {0.42, 0.40, 0.41, Sort, Sort}},
                  4,
                  3.0024,
                  3},
        BoundCase{"ties", {{0.5, 0.5, 0.5, Sort, Sort}}, 2, 2, 3},
        // One dominant term: the bound stops rising at 2, equal sharing and the list
        // schedule at 3.
        BoundCase{"one_dominant", {{0.1, 0.1, 1.1, Sort, Sort}}, 2, 1.1827, 3},
        BoundCase{"one_processor", {{0.3, 0.2, 0.1, Sort, Sort}}, 1, 1, 3},
        // The even count's medians are the means of the middle two.
        BoundCase{
            "even_count", {{0.2, 0.2, 0.2, Sort, Sort}, {0.4, 0.2, 0.2, Sort, Sort}}, 8, 2.3367, 3},
        // Plateaus worked out by hand, one per count of tasks that matter (Tiny beside
        // them). One task alone: work 1.0004 over the longest 1.0, so no model rises by
        // more than 0.0004 past one processor.
        BoundCase{"one_task_alone", {{1.0, Tiny, Tiny, Tiny, Tiny}}, 2, 1.0004, 1},
        // A task of 20 ms beside it: the bound rises from 1 to 1.0203 at two processors,
        // each model is within 0.0002 of that from two on.
        BoundCase{"a_small_second_task", {{1.0, 0.02, Tiny, Tiny, Tiny}}, 2, 1.0203, 2},
        // Two alike: 2 at two processors, 2.0006 from three on (equal sharing 2.0000 and
        // the list schedule 1.9998 at two).
        BoundCase{"two_alike", {{0.5, 0.5, Tiny, Tiny, Tiny}}, 4, 2.0006, 2},
        // Four alike: the list schedule puts two on one processor up to three (2.0), each
        // on its own from four (3.999, 4.0003 at five).
        BoundCase{"four_alike", {{0.3, 0.3, 0.3, 0.3, Tiny}}, 8, 4.0003, 4},
        // Five alike: each its own processor from five on, 2.5 by the list schedule at four.
        BoundCase{"five_alike", {{0.2, 0.2, 0.2, 0.2, 0.2}}, 6, 5, 5}),
    [](const auto& info) { return info.param.name; });

// A count the system would not limit the threads to is never shown as measured on it:
// no point, and a warning that says why.
TEST(RefusedLimit, IsNotMeasuredAndIsWarnedOf) {
    MeasuredRuns comparison;
    comparison.Sequential = {OneAfterAnother({0.3, 0.3, 0.3, Sort, Sort})};
    comparison.Threaded = comparison.Sequential;
    const Figures figures = FiguresOf(comparison, 4, 4);
    ScanPoint refused;
    refused.Processors = 3;
    refused.LimitRefused = true;
    const Scaling scaling = ScalingOf(figures, {refused});
    EXPECT_FALSE(scaling.Points[2].Measured.has_value());
    const std::vector<Warning> warnings = ScalingWarnings(scaling, ',');
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].Kind, "limitRefused");
    EXPECT_NE(warnings[0].Text.find("do 3 procesorów"), std::string::npos) << warnings[0].Text;
    const std::string table = ScalingText(Options{}, figures, scaling, ',');
    EXPECT_NE(table.find("\n    3  -"), std::string::npos) << table;
}

}  // namespace
