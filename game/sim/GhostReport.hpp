#pragma once
// The second mode's half of a match report: per sleeper when its door broke and when it died, per
// minute the ghost's level, health, coins and deaths and the sleepers' economy, and how the match
// ended. MatchReport's JSON and text go through here when its mode is 2.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/sim/MatchReport.hpp"

namespace sim {

// `j` holds the fields every report begins with (mode ... settings); the rest is added.
nlohmann::ordered_json GhostJson(const MatchReport& r, nlohmann::ordered_json j, bool withWall);
std::string GhostText(const MatchReport& r);

} // namespace sim
