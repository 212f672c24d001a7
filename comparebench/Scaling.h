#pragma once

// The processor scan's figures: for each count of processors from 1 to at least 16 (and
// to what the process may use, or was measured on), the three models' speedups from the
// sequential runs' task times, and the speedup measured where the scan measured it.

#include <optional>
#include <string>
#include <vector>

#include "comparebench/Measurements.h"
#include "comparebench/Models.h"
#include "comparebench/Options.h"
#include "comparebench/Statistics.h"

struct ScalingPoint {
    int Processors = 1;
    ModelSpeedups Predicted;
    // Measured: median seconds over median seconds, and the pairs' least and greatest.
    std::optional<Summary> Measured;
};

struct Scaling {
    std::vector<ScalingPoint> Points;
    double Ceiling = 1;  // work / longest task: what no count of processors passes
    int Plateau = 1;     // the least count whose bound reaches the ceiling
};

Scaling ScalingOf(const Figures& figures, const std::vector<ScanPoint>& scan);

// What makes the scan's figures doubtful: a count of processors on which every pair
// was faster than the bound allows.
std::vector<std::string> ScalingWarnings(const Scaling& scaling, char separator);

// The table of the report, and the sentence of where the curve flattens and why.
std::string ScalingText(const Options& options, const Figures& figures, const Scaling& scaling,
                        char separator);

// The picture of --scaling: processors across, speedup up; the three models as curves,
// the measured points with their least-to-greatest whiskers, the plateau labelled.
std::string ScalingSvg(const Options& options, const Scaling& scaling, char separator);
