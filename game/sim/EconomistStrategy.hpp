#pragma once
// "economist": builds the economy first and defends with what it earns. One turret as soon as it
// can (so the first waves are not free), then energy machines (up to three) and coin stones (up to
// two) and their upgrades, then the bed, then the door, the booster and more turrets (on empty
// slots beyond those kept for the machines, stones and booster still to come). A door or bed
// broken during an attack is left to the revive. It takes every
// reward a rewarded ad offers: the free build in the menu, the income doubler whenever it is idle
// and the coin gift (all between attacks only, so that an ad is ready for the revive should the
// ghost win), and taps the door service when the door is hurt.
#include "game/sim/BasePlayer.hpp"

namespace sim {

class EconomistStrategy : public BasePlayer {
public:
    static constexpr int kEnergyMachines = 3;
    static constexpr int kCoinStones = 2;
    static constexpr double kGiftEvery = 15; // seconds between coin-gift attempts

protected:
    double Play(const PlayerView& view, PlayerInput& input) override;
    bool TakesFreeBuilds() const override { return !GhostAttacking(); }

private:
    double m_lastGift = -1e9;
    double m_lastDoubler = -1e9;
};

} // namespace sim
