/*
 * Spends nothing: each turn leaves the input untouched and returns 1.0.
 */
#include "game/sim/IdleStrategy.hpp"

namespace sim {

double IdleStrategy::Play(const PlayerView&, PlayerInput&) {
    return 1.0;
}

} // namespace sim
