/*
 * Steps two timers side by side, the cooldown that blocks the button and the shorter repair inside
 * it. OnTap starts only the cooldown; Update does the rest from the next frame on.
 */
#include "game/ui/hud/DoorService.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/ui/ButtonActions.hpp"

namespace hud {

void DoorService::ShowDial(bool shown) {
    if (engine::Image* dial = m_f.dial.Get()) dial->gameObject().SetActive(shown);
    if (engine::Label* l = m_f.countText.Get()) l->gameObject().SetActive(shown);
}

void DoorService::Update(float dt) {
    Countdown cooldown(m_f.cooldownLeft);
    Countdown repair(m_f.repairLeft);
    if (cooldown.IsIdle()) {
        ShowDial(false);
        m_tap.Set(Tap::Free);
        // Refilled here because OnTap does not set it and counts on finding a full repair time.
        m_f.repairLeft = m_f.repairSeconds;
        return;
    }
    const Countdown::Step step = cooldown.Tick(dt);
    // Goes on falling below 0 until the cooldown ends; even at exactly -1 it reads as not running.
    repair.Tick(dt);
    m_f.repairing = repair.IsRunning();
    if (engine::Image* dial = m_f.dial.Get()) dial->fillAmount = cooldown.Left() / kCooldown;
    m_count.Show(m_f.countText.Get(), static_cast<int>(cooldown.Left())); // whole seconds, toward zero
    m_tap.Set(Tap::None);
    if (step == Countdown::Step::JustEnded) {
        m_f.repairing = false;
        cooldown.Clear();
        m_tap.Set(Tap::Free);
    }
}

void DoorService::OnTap() {
    buttons::PlayClick();
    buttons::PlayClickAnim(m_f.button);
    m_f.repairing = true;
    Countdown(m_f.cooldownLeft).Start(kCooldown);
    ShowDial(true);
    m_tap.Set(Tap::None);
}

} // namespace hud
