#pragma once
// "idle": picks the free character, walks to bed and lies down, revives when offered, and never
// builds anything. The baseline: what the bed alone and the revives give.
#include "game/sim/BasePlayer.hpp"

namespace sim {

class IdleStrategy : public BasePlayer {
protected:
    double Play(const PlayerView& view, PlayerInput& input) override;
};

} // namespace sim
