#pragma once

// The picture of --scaling: processors across, speedup up; the three models as curves,
// the measured points with their least-to-greatest whiskers, the plateau labelled.

#include <string>

#include "comparebench/figures/Figures.h"
#include "comparebench/figures/Scaling.h"
#include "comparebench/measuring/Choices.h"

std::string ScalingSvg(const Choices& choices, const Figures& figures, const Scaling& scaling,
                       char separator);
