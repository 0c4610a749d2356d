/*
 * Pays out the gift and raises it in the owner's field before redrawing the label.
 */
#include "game/ui/hud/CoinGift.hpp"

#include <string>

#include "engine/ui/Label.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/services/KYRLocalizationSystem.hpp"

namespace hud {

void CoinGift::RefreshText() {
    engine::Label* l = m_f.label.Get();
    if (!l) return;
    l->text = std::to_string(m_f.coinPlus) + " " +
              (m_localized ? KYRLocalizationSystem::GetText("coins") : std::string("coins"));
}

void CoinGift::Reward(KYRPlayer* player) {
    if (!player) return;
    player->AddMoney(m_f.coinPlus);
    // Tested before doubling, so 7680 still becomes 15360, and 15360 then stays.
    if (m_f.coinPlus <= kCoinPlusLimit) {
        m_f.coinPlus *= 2;
        RefreshText();
    }
}

} // namespace hud
