/*
 * Turns an experiment's outcome into indented JSON text, one object per way in the order they were
 * run. The slices and the starts of the longest gaps are left out, so the picture cannot be drawn
 * again from this text.
 */
#include "lockdemo/ExperimentJson.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// The lists follow the order of way.Writers, so the same index means the same writer in each of
// them; the numbers keep the type that value returns.
template <class Value>
Json PerWriter(const WayOutcome& way, Value value) {
    Json list = Json::array();
    for (const WriterOutcome& writer : way.Writers) {
        list.push_back(value(writer));
    }
    return list;
}

}  // namespace

std::string ExperimentJson(const ExperimentOutcome& experiment) {
    Json ways = Json::array();
    for (const WayOutcome& way : experiment.Ways) {
        ways.push_back(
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
             {"fairness", way.Fairness()},
             {"cpuSeconds", way.CpuSeconds},
             {"changesPerMillisecond", way.ChangesPerMillisecond()},
             {"seconds", way.Seconds}});
    }
    // The ordered JSON type keeps the keys in the order written here.
    const Json json = {
        {"format", 1},
        {"experiment", {{"secondsPerWay", experiment.SecondsPerWay}, {"ways", std::move(ways)}}}};
    return json.dump(2) + "\n";
}
