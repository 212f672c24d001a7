#pragma once

// The picture of --scaling: processors across, speedup up; the three models as curves,
// the measured points with their least-to-greatest whiskers, the plateau labelled.

#include <string>

#include "comparebench/Options.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"

std::string ScalingSvg(const Options& options, const Figures& figures, const Scaling& scaling,
                       char separator);
