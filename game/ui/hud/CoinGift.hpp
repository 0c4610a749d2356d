#pragma once
// The HUD's coin gift (sleeper side of both match HUDs): every gift needs a rewarded ad and grants
// `coinPlus` coins, which then doubles while it is 9998 or less (60, 120, …, 15360, then 15360 for
// good). The label shows the next gift: the amount, a space and "coins" (localized or not, as the
// owner says). The tap itself is the owner's; Reward is its ad's reward.
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}
class KYRPlayer;

namespace hud {

class CoinGift {
public:
    static constexpr int kCoinPlusLimit = 9998; // the gift stops doubling above this

    struct Fields {
        int& coinPlus;                     // coinPlus
        engine::Ref<engine::Label>& label; // adsPlusCoinText
    };
    template <class Panel> static Fields FieldsOf(Panel& p) { return {p.coinPlus, p.adsPlusCoinText}; }

    CoinGift(Fields fields, bool localized) : m_f(fields), m_localized(localized) {}

    void RefreshText();
    // Nothing for no player.
    void Reward(KYRPlayer* player);

private:
    Fields m_f;
    bool m_localized;
};

} // namespace hud
