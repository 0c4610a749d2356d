/*
 * Feeds the player's counters to the labels; without a player they stay unchanged.
 */
#include "game/ui/hud/PlayerCounts.hpp"

#include "game/core/KYRPlayer.hpp"

namespace hud {

void PlayerCounts::Update(const KYRPlayer* p) {
    if (!p) return;
    ShowCoins(p->money);
    ShowEnergy(p->energy);
}

} // namespace hud
