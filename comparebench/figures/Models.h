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
#include <vector>

struct ModelSpeedups {
    double Bound = 1;
    double EqualShare = 1;
    double ListScheduling = 1;
};

ModelSpeedups PredictedSpeedups(std::span<const double> taskSeconds, int processors);

// The three models for 1, 2, ... `most` processors: entry p - 1 for p.
std::vector<ModelSpeedups> PredictedTable(std::span<const double> taskSeconds, int most);

// The least count of processors from which none of the three models rises any more. A
// rise of less than 0.005, which the figures' two decimals cannot show, is none: a
// processor more for a sort of a millisecond beside terms of seconds changes nothing a
// report can tell. 1 for an empty table.
int PlateauOf(const std::vector<ModelSpeedups>& table);
