/*
 * Judges a list of saved runs against its first one and gathers the counts that describe them as a
 * class. CompareRuns takes the differences first, then marks the short runs, and only then groups
 * the speedups by processor count, because the grouping leaves out the marked ones.
 */
#include "comparebench/compare/ComparedRuns.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The number of repetitions is left out, so files that differ only in it count as the same
// choices.
bool SameChoices(const Choices& a, const Choices& b) {
    return a.Terms == b.Terms && a.Sizes == b.Sizes;
}

// The value a share `at` of the way through the sorted values, between the two nearest.
double Between(const std::vector<double>& sorted, double at) {
    // For 1, 2, 4, 8 and a share of 0.25 the place is 0.75, which gives 1 + 0.75 * (2 - 1) = 1.75.
    // An empty list would wrap the size below zero.
    const double place = at * static_cast<double>(sorted.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(place));
    // Keeps the upper neighbour in range for a share of 1 or a single value.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (place - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

std::vector<ProcessorCountSpeedups> ByProcessorsOf(const std::vector<NamedRun>& runs,
                                                   const std::vector<bool>& isShort) {
    // The map's key order is what makes the result ascend by processors.
    std::map<int, ProcessorCountSpeedups> counts;
    std::map<int, std::vector<double>> speedups;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int processors = runs[i].Run.Shown.Processors;
        ProcessorCountSpeedups& count = counts[processors];
        count.Processors = processors;
        ++count.Files;
        if (isShort[i]) {
            ++count.Short;
        } else {
            speedups[processors].push_back(runs[i].Run.Shown.Speedup);
        }
    }
    std::vector<ProcessorCountSpeedups> ordered;
    for (auto& [processors, count] : counts) {
        if (!speedups[processors].empty()) {
            count.Speedups = SpreadOf(speedups[processors]);
        }
        ordered.push_back(count);
    }
    return ordered;
}

}  // namespace

bool TooShort(const SavedRun& run) {
    const std::vector<Warning>& warnings = run.Shown.Warnings;
    return std::any_of(warnings.begin(), warnings.end(),
                       [](const Warning& warning) { return warning.Kind == "short"; });
}

SpeedupSpread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {Between(values, 0.5), Between(values, 0.25), Between(values, 0.75), values.front(),
            values.back()};
}

ComparedRuns CompareRuns(const std::vector<NamedRun>& runs, std::size_t refused) {
    ComparedRuns compared;
    compared.Differences.resize(runs.size());
    compared.IsClass = runs.size() + refused >= ClassSize;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        std::optional<FileDifference>& difference = compared.Differences[i];
        difference = DifferenceOf(runs[0].Run, runs[i].Run);
        compared.OtherChoices =
            compared.OtherChoices || !SameChoices(runs[i].Run.Choices, runs[0].Run.Choices);
        // Only the threaded run decides which count a file goes into.
        if (difference && difference->Threaded.None()) {
            ++compared.NoDifference;
        } else if (difference) {
            // The cause's numeric value is the index, so a cause numbered above 2 needs a larger
            // array.
            ++compared.MainCauses[static_cast<std::size_t>(difference->Threaded.MainCause)];
        } else {
            ++compared.OfOtherChoices;
        }
    }
    for (const NamedRun& named : runs) {
        compared.Short.push_back(TooShort(named.Run));
        compared.ShortRuns += compared.Short.back() ? 1 : 0;
    }
    compared.ByProcessors = ByProcessorsOf(runs, compared.Short);
    return compared;
}

bool OverTheBound(const Figures& figures, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounds as the shown text does: an efficiency of 1.004 is 100 % without decimals and not
    // over, but 100.4 % with one decimal and over.
    return std::round(100 * figures.Efficiency * scale) > 100 * scale;
}
