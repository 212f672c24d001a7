#pragma once

// A lockdemo --experiment --json run sent to the board, read back and held to its own
// arithmetic before it is shown: each way's changes per writer add up to its passes,
// only the way without a lock loses changes, the lost changes are those its lineage
// traced, the final value misses exactly their sum, and the rate and the fairness are
// those the counts give.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct ExperimentWay {
    std::string Lock;  // tryEnter, enter, none, atomic
    std::uint64_t Passes = 0;
    std::uint64_t Lost = 0;
    double ChangesPerMillisecond = 0;
    std::optional<double> Fairness;
};

struct ExperimentRun {
    double SecondsPerWay = 0;
    std::vector<ExperimentWay> Ways;  // in the order lockdemo runs them
};

// The run, or why it is not one (a short Polish phrase).
std::variant<ExperimentRun, std::string> ReadExperimentRun(const nlohmann::json& run);
