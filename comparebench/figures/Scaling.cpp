/*
 * Joins the predicted speedups with the scan's measured ones by processor count, taken from the
 * position in the predicted table; a measurement for a count beyond that table adds no point.
 */
#include "comparebench/figures/Scaling.h"

#include <algorithm>

namespace {

Summary MeasuredSpeedup(const MeasuredRuns& pairs) {
    std::vector<double> sequential;
    std::vector<double> threaded;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(pairs.Sequential.size(), pairs.Threaded.size()); ++i) {
        sequential.push_back(pairs.Sequential[i].Seconds);
        threaded.push_back(pairs.Threaded[i].Seconds);
        // A pair with no threaded time gives no ratio, yet still counts in both medians.
        if (pairs.Threaded[i].Seconds > 0) {
            ratios.push_back(pairs.Sequential[i].Seconds / pairs.Threaded[i].Seconds);
        }
    }
    const double threadedMedian = Summarise(threaded).Median;
    Summary speedup = Summarise(ratios);
    // Only the median is replaced: pairs of 10/5, 12/4 and 20/10 seconds give 12 / 5 = 2.4, not
    // their ratios' median 2.
    speedup.Median = threadedMedian > 0 ? Summarise(sequential).Median / threadedMedian : 0;
    return speedup;
}

}  // namespace

Scaling ScalingOf(const Figures& figures, const std::vector<ScanPoint>& scan) {
    Scaling scaling;
    for (std::size_t i = 0; i < figures.Predicted.size(); ++i) {
        ScalingPoint point{static_cast<int>(i) + 1, figures.Predicted[i], std::nullopt};
        for (const ScanPoint& measured : scan) {
            if (measured.Processors == point.Processors && !measured.LimitRefused) {
                // A later scan entry for the same count overwrites an earlier one.
                point.Measured = MeasuredSpeedup(measured.Pairs);
            }
        }
        scaling.Points.push_back(point);
    }
    for (const ScanPoint& measured : scan) {
        if (measured.LimitRefused) {
            scaling.Refused.push_back(measured.Processors);
        }
    }
    return scaling;
}
