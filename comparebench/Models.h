#pragma once

// What more processors would buy a run of these five tasks: three models, each from the
// tasks' times in one thread (the sequential runs' medians), each as a speedup over
// running them one after another.
// - Bound: min(p, work / longest task), ideal time slicing; nothing can do better.
// - Equal sharing: the processors shared equally among the tasks still running (each
//   of n running tasks advances at min(1, p / n)), as a fair scheduler does.
// - List scheduling: in task order, each task runs to its end on the processor that
//   becomes free first, without time slicing.
// Always bound >= max(equal sharing, list scheduling) >= 1; all three are 1 at p = 1.

#include <span>

struct ModelSpeedups {
    double Bound = 1;
    double EqualShare = 1;
    double ListScheduling = 1;
};

ModelSpeedups PredictedSpeedups(std::span<const double> taskSeconds, int processors);
