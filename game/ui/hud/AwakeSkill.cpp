/*
 * Runs a skill on two countdowns, cooldown and effect, whose remaining times live in m_f. A free
 * use starts both, while an ad reward restarts only the effect. Update ticks them and derives what
 * a tap does: nothing during the effect, an ad during the rest of the cooldown, a free use once it
 * is over.
 */
#include "game/ui/hud/AwakeSkill.hpp"

#include "game/core/KYRGhostPlayer.hpp"
#include "game/ui/AwakeButton.hpp"
#include "game/ui/hud/Countdown.hpp"

namespace hud {

void AwakeSkill::Start() {
    Countdown(m_f.effectLeft).Clear();
    m_tap.Set(Tap::Free);
}

void AwakeSkill::SetAwake(KYRPlayer* player, bool isActive) {
    // A null player or one of another type fails the cast and is ignored.
    if (auto* ghost = dynamic_cast<KYRGhostPlayer*>(player)) ghost->GhostAwakeEnableState(isActive);
}

void AwakeSkill::OnFreeUse(KYRPlayer* ghost) {
    SetAwake(ghost, true);
    if (::AwakeButton* look = m_look.Get(m_f.button)) look->AwakeButtonButtonIsOff();
    Countdown(m_f.cooldownLeft).Start(kCooldown);
    Countdown(m_f.effectLeft).Start(kSeconds);
    m_tap.Set(Tap::None);
}

void AwakeSkill::OnAdReward(KYRPlayer* ghost) {
    SetAwake(ghost, true);
    Countdown(m_f.effectLeft).Start(kSeconds);
    if (Countdown(m_f.cooldownLeft).IsRunning()) m_tap.Set(Tap::None);
}

void AwakeSkill::Update(float dt, KYRPlayer* ghost) {
    ::AwakeButton* look = m_look.Get(m_f.button);
    Countdown cooldown(m_f.cooldownLeft);
    Countdown effect(m_f.effectLeft);
    // Nothing is cooling down: awake is switched off on each such update, and the effect is not
    // ticked.
    if (cooldown.IsIdle()) {
        if (look) look->AwakeButtonButtonIsOn();
        SetAwake(ghost, false);
        m_tap.Set(Tap::Free);
        return;
    }
    if (cooldown.IsRunning()) {
        cooldown.Tick(dt);
        if (look) {
            look->AwakeButtonButtonIsOff();
            // The fill is the share of the cooldown still left, so half the time left gives 0.5.
            look->UpdateFillCircleImage(cooldown.Left() / kCooldown);
        }
        Tap tap = Tap::Ads;
        if (effect.HasTimeLeft()) {
            const Countdown::Step step = effect.Tick(dt);
            SetAwake(ghost, true);
            tap = Tap::None;
            if (step == Countdown::Step::JustEnded) {
                effect.Clear();
                SetAwake(ghost, false);
                tap = Tap::Ads;
            }
        }
        m_tap.Set(tap);
    }
    // Tested again instead of using else, because the tick above may have just ended the cooldown;
    // Free then replaces the tap chosen there.
    if (!cooldown.IsRunning()) {
        cooldown.Clear();
        m_tap.Set(Tap::Free);
        if (look) look->AwakeButtonButtonIsOn();
    }
}

} // namespace hud
