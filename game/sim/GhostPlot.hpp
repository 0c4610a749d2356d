#pragma once
// The second mode's plots: a match's kills on a time line over the ghost's level and the sleepers'
// economy by minute; a batch's minutes (the ghost's median level, the sleepers' median coins and
// how many matches left them in debt) under the share of won matches.
#include <string>

#include "game/sim/BatchSummary.hpp"
#include "game/sim/MatchReport.hpp"

namespace sim {

std::string GhostMatchPlot(const MatchReport& report);
std::string GhostBatchPlot(const BatchSummary& summary);

} // namespace sim
