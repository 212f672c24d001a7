/*
 * Turns the measured repetitions of the sequential and threaded runs into the numbers that are
 * reported. FiguresOf goes from whole runs to pairs to single tasks, and then calls the two Derive
 * functions, which fill in the rest from fields already set. DeriveInterval needs PairRatios;
 * DeriveFromTaskTimes needs Tasks, ReadyTimeKnown, Processors and Speedup. PicturedRunsOf works
 * apart from this and returns indices of repetitions, not times.
 */
#include "comparebench/figures/Figures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Takes a copy because it sorts. No values give all zeros with a Count of 0; for 2, 4, 6 and 10
// the median is (4 + 6) / 2 = 5.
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

std::vector<double> PairRatiosOf(const MeasuredRuns& comparison) {
    std::vector<double> ratios;
    const std::size_t pairs = std::min(comparison.Sequential.size(), comparison.Threaded.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        const double threaded = comparison.Threaded[i].Seconds;
        // A threaded time of zero gives a ratio of 0 rather than being skipped, so that entry i
        // still belongs to repetition i of both lists.
        ratios.push_back(threaded > 0 ? comparison.Sequential[i].Seconds / threaded : 0);
    }
    return ratios;
}

TaskTimes TaskTimesOf(const std::vector<Repetition>& repetitions, std::size_t k) {
    std::vector<const TaskSpan*> order;
    for (const Repetition& repetition : repetitions) {
        order.push_back(&repetition.Tasks[k]);
    }
    if (order.empty()) {
        return {};
    }
    // Sorts pointers to the spans of task k by wall time; equal times keep the order in which they
    // ran, so the choice of the middle ones is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [](const TaskSpan* a, const TaskSpan* b) { return a->Wall() < b->Wall(); });
    const std::size_t n = order.size();
    const std::vector<const TaskSpan*> middle =
        n % 2 == 1 ? std::vector{order[n / 2]} : std::vector{order[n / 2 - 1], order[n / 2]};
    TaskTimes times;
    // One middle repetition counts in full, two count half each. With walls of 10, 12, 14 and 20
    // ms the second and third are taken, giving 13 ms, and their parts are averaged the same way.
    const double share = 1.0 / static_cast<double>(middle.size());
    for (const TaskSpan* task : middle) {
        times.Seconds += task->Wall() * share;
        times.CpuSeconds += task->CpuSeconds * share;
        times.ReadySeconds += task->ReadySeconds * share;
        times.BlockedSeconds += task->BlockedSeconds() * share;
        times.VoluntarySwitches += static_cast<double>(task->VoluntarySwitches) * share;
        times.InvoluntarySwitches += static_cast<double>(task->InvoluntarySwitches) * share;
    }
    return times;
}

}  // namespace

Figures FiguresOf(const MeasuredRuns& comparison, int processors, int logicalProcessors,
                  bool readyTimeKnown) {
    Figures figures;
    figures.ReadyTimeKnown = readyTimeKnown;
    figures.Sequential = Summarise(SecondsOf(comparison.Sequential));
    figures.Threaded = Summarise(SecondsOf(comparison.Threaded));
    figures.Speedup =
        figures.Threaded.Median > 0 ? figures.Sequential.Median / figures.Threaded.Median : 0;

    figures.PairRatios = PairRatiosOf(comparison);
    for (std::size_t i = 0; i < figures.PairRatios.size(); ++i) {
        // Compares the times themselves, so a tie is not counted as faster. The index is valid in
        // both lists because PairRatios is as long as the shorter one.
        if (comparison.Threaded[i].Seconds < comparison.Sequential[i].Seconds) {
            ++figures.PairsFaster;
        }
    }
    DeriveInterval(figures);

    for (std::size_t k = 0; k < 5; ++k) {
        figures.Tasks[k] = {TaskTimesOf(comparison.Sequential, k),
                            TaskTimesOf(comparison.Threaded, k)};
    }
    // At least 1, because the bound is looked up at Processors - 1. The machine's count is raised
    // to match, which also covers its default of 0.
    figures.Processors = std::max(processors, 1);
    figures.LogicalProcessors = std::max(logicalProcessors, figures.Processors);
    DeriveFromTaskTimes(figures);
    return figures;
}

void DeriveFromTaskTimes(Figures& figures) {
    std::array<double, 5> tasks{};
    for (std::size_t k = 0; k < 5; ++k) {
        tasks[k] = figures.Tasks[k].Sequential.OwnSeconds(figures.ReadyTimeKnown);
    }
    figures.Work = std::accumulate(tasks.begin(), tasks.end(), 0.0);
    // Of equally long tasks the first is taken, so the lowest number is reported.
    const auto longest = std::max_element(tasks.begin(), tasks.end());
    figures.LongestTask = *longest;
    figures.LongestTaskNumber = static_cast<int>(longest - tasks.begin()) + 1;
    // Own times of 4, 3, 2, 1 and 0 s give 10 / 4 = 2.5. If no task took any time the ceiling is
    // 1.
    figures.Ceiling =
        figures.LongestTask > 0 ? std::max(figures.Work / figures.LongestTask, 1.0) : 1;
    // The table covers at least 16 processors and grows with the count in use, so the lookup of
    // the bound below stays inside it.
    figures.Predicted = PredictedTable(tasks, std::max(16, figures.Processors));
    figures.Plateau = PlateauOf(figures.Predicted);
    figures.Bound = figures.Predicted[static_cast<std::size_t>(figures.Processors - 1)].Bound;
    figures.Efficiency = figures.Bound > 0 ? figures.Speedup / figures.Bound : 0;
}

void DeriveInterval(Figures& figures) {
    figures.SpeedupInterval = MedianIntervalOf(figures.PairRatios);
    figures.SpeedupVerdict = VerdictOf(figures.SpeedupInterval);
}

PicturedRuns PicturedRunsOf(const MeasuredRuns& comparison) {
    const std::vector<double> ratios = PairRatiosOf(comparison);
    if (ratios.size() % 2 == 1 || ratios.empty()) {
        return {MedianRepetition(comparison.Sequential), MedianRepetition(comparison.Threaded),
                false};
    }
    // The speedup reported, the runs' medians divided: the two middle ratios, whose mean
    // is the median ratio, are equally near that, while this tells them apart.
    const double threaded = Summarise(SecondsOf(comparison.Threaded)).Median;
    // With ratios 1.8, 2.0, 2.2 and 2.6 the median ratio 2.1 lies midway between two pairs; a
    // target of 2.15 settles on 2.2.
    const double target =
        threaded > 0 ? Summarise(SecondsOf(comparison.Sequential)).Median / threaded : 0;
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
    std::sort(order.begin(), order.end(), [&repetitions](std::size_t a, std::size_t b) {
        return repetitions[a].Seconds < repetitions[b].Seconds;
    });
    // An even count gives the lower of the two middle ones, so four repetitions give the second
    // shortest. An empty list gives 0, which is then not a valid index.
    return order.empty() ? 0 : order[(order.size() - 1) / 2];
}
