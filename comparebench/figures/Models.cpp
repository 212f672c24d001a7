#include "comparebench/figures/Models.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// The time until the last task ends when every running task advances at min(1, p / n).
double EqualShareMakespan(std::vector<double> left, int processors) {
    std::erase_if(left, [](double seconds) { return seconds <= 0; });
    double now = 0;
    while (!left.empty()) {
        const double rate =
            std::min(1.0, static_cast<double>(processors) / static_cast<double>(left.size()));
        const double shortest = *std::min_element(left.begin(), left.end());
        now += shortest / rate;
        for (double& seconds : left) {
            seconds -= shortest;
        }
        // Those that ended now, and any a rounding left a hair short of it.
        std::erase_if(left, [shortest](double seconds) { return seconds <= shortest * 1e-12; });
    }
    return now;
}

// Each task in turn on the processor that is free first.
double ListSchedulingMakespan(std::span<const double> tasks, int processors) {
    std::vector<double> freeAt(static_cast<std::size_t>(processors), 0.0);
    double end = 0;
    for (const double seconds : tasks) {
        auto first = std::min_element(freeAt.begin(), freeAt.end());
        *first += std::max(seconds, 0.0);
        end = std::max(end, *first);
    }
    return end;
}

}  // namespace

ModelSpeedups PredictedSpeedups(std::span<const double> taskSeconds, int processors) {
    const int p = std::max(processors, 1);
    const double work = std::accumulate(taskSeconds.begin(), taskSeconds.end(), 0.0);
    const double longest =
        taskSeconds.empty() ? 0 : *std::max_element(taskSeconds.begin(), taskSeconds.end());
    if (work <= 0 || longest <= 0) {
        return {};
    }
    ModelSpeedups speedups;
    speedups.Bound = std::min(static_cast<double>(p), work / longest);
    // The makespans are sums of many steps: held to what they are exactly, 1 <= model <=
    // bound, against a rounding in the last digit.
    const auto held = [&speedups](double speedup) {
        return std::clamp(speedup, 1.0, std::max(speedups.Bound, 1.0));
    };
    speedups.EqualShare =
        held(work / EqualShareMakespan({taskSeconds.begin(), taskSeconds.end()}, p));
    speedups.ListScheduling = held(work / ListSchedulingMakespan(taskSeconds, p));
    return speedups;
}

std::vector<ModelSpeedups> PredictedTable(std::span<const double> taskSeconds, int most) {
    std::vector<ModelSpeedups> table;
    for (int p = 1; p <= most; ++p) {
        table.push_back(PredictedSpeedups(taskSeconds, p));
    }
    return table;
}

int PlateauOf(const std::vector<ModelSpeedups>& table) {
    constexpr double NoRise = 0.005;
    const auto rises = [](double from, double to) { return to >= from + NoRise; };
    // From the end backwards: the plateau begins after the last count that a later one
    // rises above.
    std::size_t plateau = table.empty() ? 0 : table.size() - 1;
    ModelSpeedups highest = table.empty() ? ModelSpeedups{} : table.back();
    for (std::size_t i = table.size(); i-- > 0;) {
        const ModelSpeedups& at = table[i];
        if (rises(at.Bound, highest.Bound) || rises(at.EqualShare, highest.EqualShare) ||
            rises(at.ListScheduling, highest.ListScheduling)) {
            break;
        }
        plateau = i;
        highest = {std::max(highest.Bound, at.Bound), std::max(highest.EqualShare, at.EqualShare),
                   std::max(highest.ListScheduling, at.ListScheduling)};
    }
    return static_cast<int>(plateau) + 1;
}
