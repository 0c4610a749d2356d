#pragma once
// Plays a batch of matches with consecutive seeds on worker threads. Every match has a context of
// its own (all class-wide game state lives in the context), so matches on different threads share
// nothing, and a batch reports exactly what the same matches played one after the other report.
#include <functional>
#include <vector>

#include "game/sim/MatchDriver.hpp"
#include "game/sim/MatchReport.hpp"
#include "game/sim/SimOptions.hpp"

namespace sim {

class BatchRunner {
public:
    // Called, from the worker that finished it, after each match (serialised: one call at a
    // time): matches done, matches in the batch.
    using Progress = std::function<void(int done, int total)>;

    // Matches with seeds base.seed, base.seed + 1, … (`runs` of them) on `jobs` threads (at least
    // one, at most one per match). The reports come back in seed order.
    static std::vector<MatchReport> Run(const MatchOptions& base, int runs, int jobs,
                                        const SceneRegistrar& registrar, const Progress& progress = {});
};

} // namespace sim
