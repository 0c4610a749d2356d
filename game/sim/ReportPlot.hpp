#pragma once
// Plots of the simulator's reports as SVG, for a designer's browser.
//
// One match: a strip of the waves' outcomes (red: the ghost won; green: it was killed; grey: it
// escaped; a dot: revived) over the sleeper's coins and energy after each wave on a logarithmic
// scale. A batch: the share of runs the sleeper survived each wave with its 95% Wilson interval,
// over the median coins and energy with their 10th to 90th percentile bands.
#include <string>

#include "game/sim/BatchSummary.hpp"
#include "game/sim/MatchReport.hpp"

namespace sim {

class ReportPlot {
public:
    static std::string Match(const MatchReport& report);
    static std::string Batch(const BatchSummary& summary);
};

} // namespace sim
