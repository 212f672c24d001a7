#pragma once

// The processor scan's figures: for each count of processors from 1 to at least 16 (and
// to what the process may use), the three models' speedups of the figures, and the
// speedup measured where the scan measured it.

#include <optional>
#include <vector>

#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Models.h"
#include "comparebench/measuring/Measurements.h"

struct ScalingPoint {
    int Processors = 1;
    ModelSpeedups Predicted;
    // Measured: median seconds over median seconds, and the pairs' least and greatest.
    std::optional<Summary> Measured;
};

struct Scaling {
    std::vector<ScalingPoint> Points;
    std::vector<int> Refused;  // counts the system would not limit the threads to
};

// figures.Predicted, with the scan's measurements beside the counts it measured.
Scaling ScalingOf(const Figures& figures, const std::vector<ScanPoint>& scan);
