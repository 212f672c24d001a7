/*
 * Reduces the repetitions of a comparison to medians, ratios and the bound, and chooses which
 * repetitions a picture should show. Medians go through Summarise, except in MedianRepetition,
 * which needs a position and not a value. The ratio at index i belongs to repetition i of both
 * lists, and both FiguresOf and PicturedRunsOf depend on that.
 */
#include "comparebench/Statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Takes its own copy because it sorts: callers keep their values in the order run. Empty input
// gives all zeros with Count 0.
Summary Summarise(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // For 1, 2, 4 and 9 the middle values are 2 and 4, so the median is 3, a value that no run
    // had.
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back(), static_cast<int>(n)};
}

namespace {

std::vector<double> SecondsOf(const std::vector<Repetition>& repetitions) {
    std::vector<double> seconds;
    for (const Repetition& repetition : repetitions) {
        seconds.push_back(repetition.Seconds);
    }
    return seconds;
}

double Duration(const TaskSpan& task) {
    return task.End - task.Start;
}

std::vector<double> PairRatiosOf(const Comparison& comparison) {
    std::vector<double> ratios;
    const std::size_t pairs = std::min(comparison.Sequential.size(), comparison.Threaded.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        const double threaded = comparison.Threaded[i].Seconds;
        // A zero threaded time is kept as ratio 0 and not skipped; dropping it would shift the
        // later ratios off their repetitions.
        ratios.push_back(threaded > 0 ? comparison.Sequential[i].Seconds / threaded : 0);
    }
    return ratios;
}

}  // namespace

Figures FiguresOf(const Comparison& comparison, int processors, int logicalProcessors) {
    Figures figures;
    figures.Sequential = Summarise(SecondsOf(comparison.Sequential));
    figures.Threaded = Summarise(SecondsOf(comparison.Threaded));
    figures.Speedup =
        figures.Threaded.Median > 0 ? figures.Sequential.Median / figures.Threaded.Median : 0;

    figures.PairRatios = PairRatiosOf(comparison);
    for (std::size_t i = 0; i < figures.PairRatios.size(); ++i) {
        // Equal times do not count as faster. The index is valid in both lists because there are
        // only as many ratios as complete pairs.
        if (comparison.Threaded[i].Seconds < comparison.Sequential[i].Seconds) {
            ++figures.PairsFaster;
        }
    }

    std::vector<double> work;
    std::vector<double> longest;
    // The longest task is sought afresh in each run, so different runs may contribute different
    // tasks to the median.
    for (const Repetition& repetition : comparison.Sequential) {
        double total = 0;
        double longestTask = 0;
        for (const TaskSpan& task : repetition.Tasks) {
            total += Duration(task);
            longestTask = std::max(longestTask, Duration(task));
        }
        work.push_back(total);
        longest.push_back(longestTask);
    }
    for (std::size_t k = 0; k < 5; ++k) {
        const auto medianOf = [k](const std::vector<Repetition>& repetitions, bool cpu) {
            std::vector<double> values;
            for (const Repetition& repetition : repetitions) {
                values.push_back(cpu ? repetition.Tasks[k].CpuSeconds
                                     : Duration(repetition.Tasks[k]));
            }
            return Summarise(values).Median;
        };
        figures.Tasks[k] = {
            medianOf(comparison.Sequential, false), medianOf(comparison.Sequential, true),
            medianOf(comparison.Threaded, false), medianOf(comparison.Threaded, true)};
    }
    figures.Work = Summarise(work).Median;
    figures.LongestTask = Summarise(longest).Median;
    figures.Processors = std::max(processors, 1);
    // The default argument 0 means the machine's count was not given; it is then raised to the
    // process's count.
    figures.LogicalProcessors = std::max(logicalProcessors, figures.Processors);
    // Work of 10 s with a longest task of 4 s allows 2.5: four processors are bound by 2.5, two by
    // 2. Without any task time only the processor count limits.
    figures.Bound = figures.LongestTask > 0 ? std::min(static_cast<double>(figures.Processors),
                                                       figures.Work / figures.LongestTask)
                                            : static_cast<double>(figures.Processors);
    figures.Efficiency = figures.Bound > 0 ? figures.Speedup / figures.Bound : 0;
    return figures;
}

PicturedRuns PicturedRunsOf(const Comparison& comparison) {
    const std::vector<double> ratios = PairRatiosOf(comparison);
    if (ratios.size() % 2 == 1 || ratios.empty()) {
        return {MedianRepetition(comparison.Sequential), MedianRepetition(comparison.Threaded),
                false};
    }
    // The speedup reported, the runs' medians divided: the two middle ratios, whose mean
    // is the median ratio, are equally near that, while this tells them apart.
    const double threaded = Summarise(SecondsOf(comparison.Threaded)).Median;
    const double target =
        threaded > 0 ? Summarise(SecondsOf(comparison.Sequential)).Median / threaded : 0;
    // The strict comparison below keeps the first of equally near pairs. Sequential 10, 12 and
    // threaded 5, 4 give ratios 2 and 3 and a target of 11 / 4.5 ≈ 2.44, so pair 0 is chosen.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < ratios.size(); ++i) {
        if (std::abs(ratios[i] - target) < std::abs(ratios[nearest] - target)) {
            nearest = i;
        }
    }
    return {nearest, nearest, true};
}

std::size_t MedianRepetition(const std::vector<Repetition>& repetitions) {
    std::vector<std::size_t> order(repetitions.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts positions instead of the repetitions, so the result indexes the caller's list.
    std::sort(order.begin(), order.end(), [&repetitions](std::size_t a, std::size_t b) {
        return repetitions[a].Seconds < repetitions[b].Seconds;
    });
    // Five repetitions give sorted position 2, four give position 1, the lower middle. An empty
    // list returns 0, which is not a valid index there, so callers need at least one repetition.
    return order.empty() ? 0 : order[(order.size() - 1) / 2];
}
