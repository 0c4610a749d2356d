#pragma once
// The HUD's awake skill (ghost side of GamePlayPanel): one free use per 60-second cooldown, further
// uses during the cooldown for a rewarded ad; each use keeps the ghost awake
// (KYRGhostPlayer::GhostAwakeEnableState) for 10 seconds.
//
// It runs on the owner's published `timeToUnableAwakeBtn` (cooldown left) and `timeToUnableAwake`
// (effect left), -1 meaning idle, and on the awake button, which carries an AwakeButton look. Each
// frame, with the ghost the owner passes (its player `roomId`):
// 1. cooldown idle: the active look; the ghost's awake state off; the only tap handler the free one;
// 2. cooldown running: count down; the inactive look with the dial at cooldown left / 60; the only
//    handler the ad one — unless the effect has time left (0 or more): it counts down, the ghost
//    stays awake and the button takes no tap; in the frame the effect reaches 0 or less it turns
//    idle, the awake state goes off and the ad handler returns;
// 3. cooldown at 0 or less (having just run out, or written so): it turns idle, the free handler
//    returns and the look is active. An effect still running then stops on the next frame, when the
//    idle cooldown switches the awake state off; its timer keeps its value until the next free use.
#include "engine/core/Object.hpp"
#include "game/ui/hud/ButtonLook.hpp"
#include "game/ui/hud/TapSlot.hpp"

namespace engine {
class Button;
}
class AwakeButton;
class KYRPlayer;

namespace hud {

class AwakeSkill {
public:
    static constexpr float kCooldown = 60; // one free use per cooldown
    static constexpr float kSeconds = 10;  // one use

    struct Fields {
        engine::Ref<engine::Button>& button; // AwakeButton
        float& cooldownLeft;                 // timeToUnableAwakeBtn
        float& effectLeft;                   // timeToUnableAwake
    };
    template <class Panel> static Fields FieldsOf(Panel& p) {
        return {p.AwakeButton, p.timeToUnableAwakeBtn, p.timeToUnableAwake};
    }

    // `onFree`, `onAds`: the owner's tap handlers (they call OnFreeUse, and OnAdReward on reward).
    template <class C>
    AwakeSkill(Fields fields, C* owner, void (C::*onFree)(), void (C::*onAds)())
        : m_f(fields), m_tap(fields.button, owner, onFree, onAds) {}

    // The owner's first-frame step: the effect idle, the free handler wired.
    void Start();
    // `ghost`: the player whose awake state the skill switches (nothing when it is not a
    // KYRGhostPlayer).
    void Update(float dt, KYRPlayer* ghost);
    // A free use: the ghost awake, the inactive look, the cooldown and the effect start, and the
    // button takes no tap while the effect runs.
    void OnFreeUse(KYRPlayer* ghost);
    // An ad's reward: the ghost awake for another full use; the cooldown goes on (no tap meanwhile
    // while it runs).
    void OnAdReward(KYRPlayer* ghost);

private:
    static void SetAwake(KYRPlayer* ghost, bool isActive);

    Fields m_f;
    TapSlot m_tap;
    ButtonLook<::AwakeButton> m_look;
};

} // namespace hud
