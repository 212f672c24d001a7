/*
 * Writes compared runs as one JSON document: the files, their task differences from the first, the
 * files that cannot be compared by task, and the refused ones. FileJson and RunJson build the
 * parts, and ComparedRunsJson calls them in file order and assembles the result. One Utf8Repairs
 * goes through every call and gathers the repaired fields, so it is read only after the last text
 * has been added. The ordered JSON type keeps the keys in the order they are written here.
 */
#include "comparebench/compare/ComparedRunsJson.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "comparebench/compare/Differences.h"
#include "comparebench/saved/FiguresJson.h"
#include "reporting/Utf8Text.h"

namespace {

using Json = nlohmann::ordered_json;

// A file's name is bytes, and so, in principle, is every text a saved file holds: each
// made valid UTF-8 by `repairs`, which names the fields where that took a replacement.
Json FileJson(const NamedRun& named, Utf8Repairs& repairs) {
    const SavedRun& run = named.Run;
    const Machine& machine = run.Made.Where;
    const Figures& figures = run.Shown;
    return {{"file", repairs.Valid(named.File, "file")},
            {"machine",
             {{"processorName", repairs.Valid(machine.ProcessorName, "processorName")},
              {"processors", machine.Processors},
              {"logicalProcessors", machine.LogicalProcessors},
              {"system", repairs.Valid(machine.System, "system")},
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

Json RunJson(const std::string& from, const std::string& to, const RunDifference& run,
             Utf8Repairs& repairs) {
    Json tasks = Json::array();
    for (std::size_t k = 0; k < run.Tasks.size(); ++k) {
        const TaskDifference& task = run.Tasks[k];
        // Tasks are numbered from 1 in the output, while the index starts at 0.
        tasks.push_back({{"task", k + 1},
                         {"wallSeconds", task.WallSeconds},
                         {"cpuSeconds", task.CpuSeconds},
                         {"readySeconds", task.ReadySeconds},
                         {"blockedSeconds", task.BlockedSeconds}});
    }
    // None() is asked before the cause, so a run without a difference says "none" and never shows
    // whatever value MainCause holds.
    return {{"from", repairs.Valid(from, "from")},
            {"to", repairs.Valid(to, "to")},
            {"run", run.Run == RunKind::Sequential ? "sequential" : "threaded"},
            {"tasks", std::move(tasks)},
            {"mainCause", run.None() ? "none" : CauseName(run.MainCause)}};
}

}  // namespace

std::string ComparedRunsJson(const std::vector<NamedRun>& runs, const ComparisonNotes& notes) {
    // Made as arrays from the start, so a list that stays empty is written as [] and not as null.
    Json files = Json::array();
    Json differences = Json::array();
    Json otherChoices = Json::array();
    Utf8Repairs repairs;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        files.push_back(FileJson(runs[i], repairs));
        // The first file is the reference: it is listed among the files but has no difference from
        // itself.
        if (i == 0) {
            continue;
        }
        const std::optional<FileDifference> difference = DifferenceOf(runs[0].Run, runs[i].Run);
        // Without a difference the file is named in otherChoices instead, so each file after the
        // first appears in exactly one of the two lists.
        if (!difference) {
            otherChoices.push_back(repairs.Valid(runs[i].File, "otherChoices"));
            continue;
        }
        // Two entries per file, the sequential run and then the threaded one: three files of the
        // same choices give four entries, told apart by "to" and "run".
        differences.push_back(RunJson(runs[0].File, runs[i].File, difference->Sequential, repairs));
        differences.push_back(RunJson(runs[0].File, runs[i].File, difference->Threaded, repairs));
    }
    // Files of other choices than the first's have no task differences.
    Json output = {{"format", SavedFormat},
                   {"comparison",
                    {{"files", std::move(files)},
                     {"differences", std::move(differences)},
                     {"otherChoices", std::move(otherChoices)}}}};
    // The key is present only when a file was refused, so a reader must not expect it. Being added
    // later, it comes after the other lists.
    if (!notes.Refused.empty()) {
        Json refused = Json::array();
        for (const RefusedFile& file : notes.Refused) {
            refused.push_back({{"file", repairs.Valid(file.File, "refused")},
                               {"reason", repairs.Valid(file.Reason, "refused")}});
        }
        output["comparison"]["refused"] = std::move(refused);
    }
    // Has to stay below every call to Valid, the refused files' included, or their repairs would
    // be missing from the list. Texts that needed no repair leave the key out.
    if (!repairs.Fields().empty()) {
        output["replacedInvalidUtf8"] = repairs.Fields();
    }
    // Every outside text is valid already; the replacing dump is only the last guard
    // against the comparison ending in an exception.
    return output.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
