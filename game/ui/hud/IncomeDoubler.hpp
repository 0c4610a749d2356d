#pragma once
// The HUD's income doubler (both match HUDs): a rewarded ad doubles a player's coin income for 60
// seconds (the player's `playerSetting.x2Coin` is 2, which the coin producers read).
//
// It runs on the owner's published `timeToUnableIncome` (seconds left, -1 idle) and its doubler
// button, which carries an Imcomex2Button look. Each frame, on the player the owner names:
// - running: count down; the inactive look (with the time left, when the owner shows it); x2Coin 2;
//   no tap handler. In the frame it reaches 0 or less it turns idle and the handler is wired again,
//   and the idle step below runs in that same frame;
// - idle: the active look; x2Coin 1 (so the idle doubler writes 1 every frame).
// The tap itself (sound, animation, the ad) is the owner's; Reward is its ad's reward.
#include "engine/core/Object.hpp"
#include "game/ui/hud/ButtonLook.hpp"
#include "game/ui/hud/TapSlot.hpp"

namespace engine {
class Button;
}
class Imcomex2Button;
class KYRPlayer;

namespace hud {

class IncomeDoubler {
public:
    static constexpr float kSeconds = 60; // one purchase

    struct Fields {
        engine::Ref<engine::Button>& button; // AdsIncomeX2Button
        float& secondsLeft;                  // timeToUnableIncome
    };
    template <class Panel> static Fields FieldsOf(Panel& p) {
        return {p.AdsIncomeX2Button, p.timeToUnableIncome};
    }

    // `showsTimeLeft`: the look's m:ss line follows the time left while the doubler runs.
    template <class C>
    IncomeDoubler(Fields fields, C* owner, void (C::*onTap)(), bool showsTimeLeft)
        : m_f(fields), m_tap(fields.button, owner, onTap), m_showsTimeLeft(showsTimeLeft) {}

    // The owner's first-frame step: idle, the tap handler wired.
    void Start();
    // One frame on `player` (none: only the timer and the look).
    void Update(float dt, KYRPlayer* player);
    // The ad's reward: the inactive look, 60 seconds, no tap handler, x2Coin 2 (when `player`).
    void Reward(KYRPlayer* player);

private:
    void ShowLook(bool active);

    Fields m_f;
    TapSlot m_tap;
    bool m_showsTimeLeft;
    ButtonLook<Imcomex2Button> m_look;
};

} // namespace hud
