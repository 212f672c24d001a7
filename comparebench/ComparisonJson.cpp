/*
 * Lays saved runs side by side as one JSON text, with the first run as the base for the rest. Each
 * run is described by FileJson; each later one is also compared with the first through
 * DifferenceOf, which yields either task differences, turned into entries by RunJson, or nothing,
 * in which case only its name is listed. Order in the output follows the order of the runs, so
 * changing which file comes first changes every difference.
 */
#include "comparebench/ComparisonJson.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "comparebench/Differences.h"
#include "comparebench/FiguresJson.h"

namespace {

using Json = nlohmann::ordered_json;

// Speedup, verdict and bound come from the figures stored as Shown and are not worked out again
// here. The keys keep the order written, because ordered_json does not sort them.
Json FileJson(const NamedRun& named) {
    const SavedRun& run = named.Run;
    const Machine& machine = run.Made.Where;
    const Figures& figures = run.Shown;
    return {{"file", named.File},
            {"machine",
             {{"processorName", machine.ProcessorName},
              {"processors", machine.Processors},
              {"logicalProcessors", machine.LogicalProcessors},
              {"system", machine.System},
              {"memoryBytes", machine.MemoryBytes}}},
            {"terms", run.Choices.Terms},
            {"sizes", run.Choices.Sizes},
            {"runs", run.Choices.Runs},
            {"processors", figures.Processors},
            {"speedup", figures.Speedup},
            {"speedupInterval",
             {{"low", figures.SpeedupInterval.Low},
              {"high", figures.SpeedupInterval.High},
              {"confidence", figures.SpeedupInterval.Confidence}}},
            {"verdict", VerdictName(figures.SpeedupVerdict)},
            {"bound", figures.Bound}};
}

Json RunJson(const std::string& from, const std::string& to, const RunDifference& run) {
    Json tasks = Json::array();
    for (std::size_t k = 0; k < run.Tasks.size(); ++k) {
        const TaskDifference& task = run.Tasks[k];
        // Tasks are numbered from 1, while the index counts from 0.
        tasks.push_back({{"task", k + 1},
                         {"wallSeconds", task.WallSeconds},
                         {"cpuSeconds", task.CpuSeconds},
                         {"readySeconds", task.ReadySeconds},
                         {"blockedSeconds", task.BlockedSeconds}});
    }
    return {{"from", from},
            {"to", to},
            {"run", run.Run == RunKind::Sequential ? "sequential" : "threaded"},
            {"tasks", std::move(tasks)},
            {"mainCause", CauseName(run.MainCause)}};
}

}  // namespace

std::string ComparisonJson(const std::vector<NamedRun>& runs) {
    // Made as arrays from the start, so a list with no entries is written as [] and not as null.
    Json files = Json::array();
    Json differences = Json::array();
    Json otherChoices = Json::array();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        files.push_back(FileJson(runs[i]));
        // The base is listed among the files but not compared with itself.
        if (i == 0) {
            continue;
        }
        const std::optional<FileDifference> difference = DifferenceOf(runs[0].Run, runs[i].Run);
        if (!difference) {
            otherChoices.push_back(runs[i].File);
            continue;
        }
        // Two entries for each file compared, sequential before threaded: three files of the same
        // choices give four.
        differences.push_back(RunJson(runs[0].File, runs[i].File, difference->Sequential));
        differences.push_back(RunJson(runs[0].File, runs[i].File, difference->Threaded));
    }
    // Files of other choices than the first's have no task differences.
    const Json output = {{"format", SavedFormat},
                         {"comparison",
                          {{"files", std::move(files)},
                           {"differences", std::move(differences)},
                           {"otherChoices", std::move(otherChoices)}}}};
    return output.dump(2) + "\n";
}
