#include "comparebench/Statistics.h"

#include <algorithm>
#include <numeric>

Summary Summarise(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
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

}  // namespace

Figures FiguresOf(const Comparison& comparison, int processors) {
    Figures figures;
    figures.Sequential = Summarise(SecondsOf(comparison.Sequential));
    figures.Threaded = Summarise(SecondsOf(comparison.Threaded));
    figures.Speedup =
        figures.Threaded.Median > 0 ? figures.Sequential.Median / figures.Threaded.Median : 0;

    std::vector<double> ratios;
    const std::size_t pairs = std::min(comparison.Sequential.size(), comparison.Threaded.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        if (comparison.Threaded[i].Seconds > 0) {
            ratios.push_back(comparison.Sequential[i].Seconds / comparison.Threaded[i].Seconds);
        }
    }
    if (!ratios.empty()) {
        const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
        figures.SpeedupSpread = (*most - *least) / 2;
    }

    std::vector<double> work;
    std::vector<double> longest;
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
    figures.Work = Summarise(work).Median;
    figures.LongestTask = Summarise(longest).Median;
    figures.Processors = std::max(processors, 1);
    figures.Bound = figures.LongestTask > 0 ? std::min(static_cast<double>(figures.Processors),
                                                       figures.Work / figures.LongestTask)
                                            : static_cast<double>(figures.Processors);
    figures.Efficiency = figures.Bound > 0 ? figures.Speedup / figures.Bound : 0;
    return figures;
}

std::size_t MedianRepetition(const std::vector<Repetition>& repetitions) {
    std::vector<std::size_t> order(repetitions.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&repetitions](std::size_t a, std::size_t b) {
        return repetitions[a].Seconds < repetitions[b].Seconds;
    });
    return order.empty() ? 0 : order[(order.size() - 1) / 2];
}
