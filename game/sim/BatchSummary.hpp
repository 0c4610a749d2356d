#pragma once
// What a batch of matches (one strategy, consecutive seeds) says per wave: how many runs played
// the wave, the share of them the sleeper survived with its 95% Wilson interval, the outcomes,
// and percentiles of the economy after the wave.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/sim/MatchReport.hpp"
#include "game/sim/Statistics.hpp"

namespace sim {

struct WaveSummary {
    int wave = 0;
    int played = 0;   // runs that played this wave
    int survived = 0; // of those, the sleeper survived (Fail or escaped)
    int ghostWon = 0, ghostKilled = 0, escaped = 0;
    Interval survival; // 95% Wilson interval of survived / played
    double coinsP10 = 0, coinsP50 = 0, coinsP90 = 0;
    double energyP10 = 0, energyP50 = 0, energyP90 = 0;
    double secondsP50 = 0; // median game seconds the wave took

    double Share() const { return played > 0 ? static_cast<double>(survived) / played : 0; }
};

struct BatchSummary {
    std::string strategy;
    uint64_t firstSeed = 1;
    int runs = 0;
    int completed = 0, lost = 0, stalled = 0, failed = 0; // how the runs ended
    double simulatedSeconds = 0;                          // summed over the runs
    double wallSeconds = 0;                               // the batch's own wall time (set by the caller)
    std::vector<WaveSummary> waves;

    static BatchSummary Of(const std::vector<MatchReport>& reports);
    // With `withWall` false the wall-clock field is left out (identical batches, identical text).
    nlohmann::ordered_json ToJson(bool withWall = true) const;
    std::string ToText() const;
};

} // namespace sim
