#pragma once
// The HUD's coin and energy labels (sleeper side of both match HUDs): each frame they show the
// `money` and `energy` of the player the owner names, when that player is registered; the owner's
// UpdateCoinCountText and UpdateEnergyCountText show any number on them. A label is written only
// when what it shows changes (ShownText).
#include <cstdint>

#include "engine/core/Object.hpp"
#include "game/ui/hud/ShownText.hpp"

namespace engine {
class Label;
}
class KYRPlayer;

namespace hud {

class PlayerCounts {
public:
    struct Fields {
        engine::Ref<engine::Label>& coins;  // coinCountText
        engine::Ref<engine::Label>& energy; // energyCountText
    };
    template <class Panel> static Fields FieldsOf(Panel& p) { return {p.coinCountText, p.energyCountText}; }

    explicit PlayerCounts(Fields fields) : m_f(fields) {}

    // The labels from `player`; nothing without one.
    void Update(const KYRPlayer* player);
    void ShowCoins(int64_t coins) { m_coins.Show(m_f.coins.Get(), coins); }
    void ShowEnergy(int64_t energy) { m_energy.Show(m_f.energy.Get(), energy); }

private:
    Fields m_f;
    ShownText m_coins{ShownText::Decimal};
    ShownText m_energy{ShownText::Decimal};
};

} // namespace hud
