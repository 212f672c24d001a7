/*
 * Builds one JSON document from an experiment's outcome, as a tree that is serialised once at the
 * end. Each helper in the unnamed namespace turns one struct or table into an object or array, and
 * the exported function nests them: a way carries its per-writer lists, its lineage and, if it
 * takes a lock, its holding figures. The ordered JSON type keeps keys in the order of insertion,
 * so the order of the pairs below is the order in the output.
 */
#include "lockdemo/presenting/ExperimentJson.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Calls `value` once a writer in the order of way.Writers, so the lists of one way line up index
// by index.
template <class Value>
Json PerWriter(const WayOutcome& way, Value value) {
    // Made an array explicitly: a default Json is null, and without writers the output would be
    // null instead of [].
    Json list = Json::array();
    for (const WriterOutcome& writer : way.Writers) {
        list.push_back(value(writer));
    }
    return list;
}

Json Matrix(const WriterMatrix& matrix) {
    Json rows = Json::array();
    for (const auto& row : matrix) {
        rows.push_back(row);
    }
    return rows;
}

Json Source(const LineageSource& source) {
    // nlohmann reads a braced list of pairs that each begin with a string as an object, not as a
    // nested array.
    return {{"writer", source.Writer}, {"pass", source.Pass}};
}

Json Change(const LineageChange& change) {
    return {{"writer", change.Writer}, {"pass", change.Pass},
            {"read", change.Read},     {"readFrom", Source(change.ReadFrom)},
            {"change", change.Change}, {"stored", change.Stored},
            {"atNs", change.AtNs}};
}

Json Example(const LineageExample& example) {
    Json steps = Json::array();
    for (const LineageStep& step : example.Steps) {
        // Such a step stands for a run of stores left out. It has no "writer" or "value" key, so a
        // reader must look at "action" first.
        if (step.Skipped > 0) {
            steps.push_back({{"atNs", step.AtNs}, {"action", "skipped"}, {"stores", step.Skipped}});
            continue;
        }
        steps.push_back({{"atNs", step.AtNs},
                         {"writer", step.Writer},
                         {"action", step.Store ? "store" : "read"},
                         {"value", step.Value}});
    }
    return {{"lost", Change(example.Lost)},
            {"overwrite", Change(example.Overwrite)},
            {"steps", std::move(steps)}};
}

Json LineageJson(const Lineage& lineage) {
    Json examples = Json::array();
    for (const LineageExample& example : lineage.Examples) {
        examples.push_back(Example(example));
    }
    return {{"coveredSeconds", lineage.CoveredSeconds},
            {"complete", lineage.Complete},
            {"stores", lineage.Stores},
            {"unplaced", lineage.Unplaced},
            {"sumOfChanges", lineage.SumOfChanges},
            {"finalValue", lineage.FinalValue},
            {"lost", lineage.Lost},
            {"lostSum", lineage.LostSum},
            {"overwrittenBy", Matrix(lineage.OverwrittenBy)},
            {"examples", std::move(examples)}};
}

Json HoldingJson(const Holding& holding) {
    return {{"handoffs", holding.Handoffs},
            {"reacquired", holding.Reacquired},
            {"failedWhileHeldBy", Matrix(holding.FailedWhileHeldBy)},
            {"failedHolderUnknown", holding.FailedHolderUnknown}};
}

}  // namespace

std::string ExperimentJson(const ExperimentOutcome& experiment) {
    Json ways = Json::array();
    for (const WayOutcome& way : experiment.Ways) {
        Json entry(
            {{"lock", GuardName(way.Way)},
             {"changesPerWriter", PerWriter(way, [](const WriterOutcome& w) { return w.Changes; })},
             {"failedAttemptsPerWriter",
              PerWriter(way, [](const WriterOutcome& w) { return w.FailedAttempts; })},
             {"passes", way.Passes()},
             {"lostChanges", way.LostChanges()},
             {"finalValue", way.FinalValue},
             {"sumOfChanges", way.SumOfChanges()},
             {"longestGapPerWriter",
              PerWriter(way, [](const WriterOutcome& w) { return w.LongestGapSeconds; })},
             // Without a change there is nothing to share out fairly or not.
             {"fairness", way.Passes() == 0 ? Json(nullptr) : Json(way.Fairness())},
             {"cpuSeconds", way.CpuSeconds},
             {"changesPerMillisecond", way.ChangesPerMillisecond()},
             {"seconds", way.Seconds},
             {"lineage", LineageJson(way.Changes)}});
        // Added after the literal, so the key comes last and is absent, not null, for a way
        // without a lock.
        if (way.TakesLock()) {
            entry["holding"] = HoldingJson(way.Lock);
        }
        ways.push_back(std::move(entry));
    }
    const Json json = {
        {"format", 2},
        {"experiment", {{"secondsPerWay", experiment.SecondsPerWay}, {"ways", std::move(ways)}}}};
    // The 2 is the indent in spaces. nlohmann writes a double that is not finite as null, and
    // throws on a string that is not valid UTF-8.
    return json.dump(2) + "\n";
}
