/*
 * Writes one measured comparison as JSON: the options, the figures drawn from the runs, and the
 * single repetitions behind them. The helpers each build one part, and FiguresJson joins them into
 * a single object. Figures are copied as given; only the choice of pictured runs is asked for
 * here, from the comparison itself. The comparison and the figures must therefore belong together,
 * as nothing here checks that they do.
 */
#include "comparebench/FiguresJson.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// The library makes an object of a braced list only when every row is a pair that starts with a
// string; a row without its key would turn the whole into an array.
Json SummaryJson(const Summary& summary) {
    return {{"median", summary.Median},
            {"min", summary.Min},
            {"max", summary.Max},
            {"count", summary.Count}};
}

// Neither repetitions nor tasks carry a number, so a reader knows them by their place; the order
// of both vectors is kept for that.
Json RepetitionsJson(const std::vector<Repetition>& repetitions) {
    Json list = Json::array();
    for (const Repetition& repetition : repetitions) {
        // A fresh array for each repetition, since the last one was moved into the list.
        Json tasks = Json::array();
        for (const TaskSpan& task : repetition.Tasks) {
            tasks.push_back({{"start", task.Start},
                             {"end", task.End},
                             {"startProcessor", task.StartProcessor},
                             {"endProcessor", task.EndProcessor},
                             {"cpuSeconds", task.CpuSeconds}});
        }
        list.push_back({{"seconds", repetition.Seconds},
                        {"filesNotWritten", repetition.FilesNotWritten},
                        {"tasks", std::move(tasks)}});
    }
    return list;
}

// Each task's medians.
Json TasksJson(const Figures& figures) {
    // One entry per task, in the order of the figures, which is all that tells the tasks apart.
    Json tasks = Json::array();
    for (const TaskFigures& task : figures.Tasks) {
        tasks.push_back({{"sequentialSeconds", task.SequentialSeconds},
                         {"sequentialCpuSeconds", task.SequentialCpuSeconds},
                         {"threadedSeconds", task.ThreadedSeconds},
                         {"threadedCpuSeconds", task.ThreadedCpuSeconds}});
    }
    return tasks;
}

}  // namespace

std::string FiguresJson(const Options& options, const Comparison& comparison,
                        const Figures& figures) {
    // Its Sequential, Threaded and OnePair values go under "pictured" below.
    const PicturedRuns pictured = PicturedRunsOf(comparison);
    const Json figuresJson = {{"terms", options.Terms},
                              {"sizes", options.Sizes},
                              {"runs", options.Runs},
                              {"processors", figures.Processors},
                              {"logicalProcessors", figures.LogicalProcessors},
                              {"sequential", SummaryJson(figures.Sequential)},
                              {"threaded", SummaryJson(figures.Threaded)},
                              {"speedup", figures.Speedup},
                              {"pairRatios", figures.PairRatios},
                              {"pairsFaster", figures.PairsFaster},
                              {"work", figures.Work},
                              {"longestTask", figures.LongestTask},
                              {"bound", figures.Bound},
                              {"efficiency", figures.Efficiency},
                              {"warnings", figures.Warnings},
                              {"tasks", TasksJson(figures)},
                              {"pictured",
                               {{"sequentialRun", pictured.Sequential},
                                {"threadedRun", pictured.Threaded},
                                {"onePair", pictured.OnePair}}},
                              {"sequentialRuns", RepetitionsJson(comparison.Sequential)},
                              {"threadedRuns", RepetitionsJson(comparison.Threaded)}};
    // Indented by two spaces. The library writes a number that is not finite as null.
    return figuresJson.dump(2) + "\n";
}
