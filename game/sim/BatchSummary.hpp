#pragma once
// What a batch of matches (one strategy, consecutive seeds) says per wave: how many runs played
// the wave, the share of them the sleeper survived with its 95% Wilson interval, the outcomes,
// and percentiles of the economy after the wave.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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

// Second mode: one minute of game time over the matches that played it.
struct MinuteSummary {
    int minute = 0;
    int played = 0;
    int indebted = 0; // matches whose sleepers owed coins in sum at the minute's end
    double levelP50 = 0, sleeperCoinsP10 = 0, sleeperCoinsP50 = 0, sleeperCoinsP90 = 0;
};

struct BatchSummary {
    int mode = 1;
    std::string strategy;
    uint64_t firstSeed = 1;
    int runs = 0;
    int completed = 0, lost = 0, stalled = 0, failed = 0; // how the runs ended
    int won = 0, timeout = 0;                             // second mode
    // Second mode: the share of won matches, game seconds to the win (won matches), the ghost's
    // median level at its k-th kill (k from 1), and the minutes.
    Interval winShare;
    double winP10 = 0, winP50 = 0, winP90 = 0;
    std::vector<double> killLevelP50;
    std::vector<MinuteSummary> minutes;
    double simulatedSeconds = 0; // summed over the runs
    double wallSeconds = 0;      // the batch's own wall time (set by the caller)
    std::vector<WaveSummary> waves;

    static BatchSummary Of(const std::vector<MatchReport>& reports);
    // The summary of the report lines of a batch's JSON (one MatchReport::ToJson per line, in any
    // order and from any number of shards; "summary" lines and empty lines are skipped): the
    // reports are read back, ordered by seed and summarised, so that a batch's own summary and
    // that of its shards merged are the same. Each entry of `lines` is {where, text} ("f.json:3").
    // Nothing, with the reason, when a line is no report, two lines share a seed, or the lines
    // mix modes or strategies.
    static std::optional<BatchSummary> OfLines(const std::vector<std::pair<std::string, std::string>>& lines,
                                               std::string& error);
    // With `withWall` false the wall-clock field is left out (identical batches, identical text).
    nlohmann::ordered_json ToJson(bool withWall = true) const;
    std::string ToText() const;
};

} // namespace sim
