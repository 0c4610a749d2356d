#pragma once
// "greedy": spends on the best affordable upgrade each time it can. Best means, in this order: the
// door, the bed, turrets (new ones on empty slots, keeping two slots free for energy machines, and
// upgrades, lowest level first), then energy machines (whose energy the higher levels of the
// others need); within a rank the cheapest. A door or bed the ghost breaks is not rebuilt while the
// ghost is still attacking (the revive would restore only an empty slot). It pays for everything
// (no rewarded ads), and taps the door service whenever the door's health bar shows it hurt and the
// service is idle.
#include "game/sim/BasePlayer.hpp"

namespace sim {

class GreedyStrategy : public BasePlayer {
public:
    static constexpr int kSlotsKeptForEnergy = 2;
    static constexpr float kServiceBelow = 0.8f; // of the door's full health

protected:
    double Play(const PlayerView& view, PlayerInput& input) override;
};

} // namespace sim
