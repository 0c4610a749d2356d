/*
 * Drives the look, the tap handler and the player's coin factor from one timer. Reward applies the
 * running state at once, and Update repeats it each frame until the time is up.
 */
#include "game/ui/hud/IncomeDoubler.hpp"

#include <algorithm>

#include "game/core/KYRPlayer.hpp"
#include "game/ui/Imcomex2Button.hpp"
#include "game/ui/hud/Countdown.hpp"

namespace hud {

void IncomeDoubler::Start() {
    m_tap.Set(Tap::Free);
    Countdown(m_f.secondsLeft).Clear();
}

void IncomeDoubler::ShowLook(bool active) {
    Imcomex2Button* look = m_look.Get(m_f.button);
    if (!look) return;
    if (active)
        look->AdsIncomeX2ButtonIsOn();
    else
        look->AdsIncomeX2ButtonIsOff();
    // The frame that ends the timer can overshoot: 0.01 left minus 0.03 gives -0.02, shown as 0.
    if (m_showsTimeLeft) look->ShowTimeLeft(active ? -1 : std::max(0.0f, m_f.secondsLeft));
}

void IncomeDoubler::Update(float dt, KYRPlayer* player) {
    Countdown timer(m_f.secondsLeft);
    if (!timer.IsIdle()) {
        const Countdown::Step step = timer.Tick(dt);
        ShowLook(false);
        if (player) player->playerSetting.x2Coin = 2;
        m_tap.Set(Tap::None);
        if (step == Countdown::Step::StillRunning) return;
        timer.Clear();
        m_tap.Set(Tap::Free);
    }
    // Idle, including the frame in which the doubler ran out.
    ShowLook(true);
    if (player) player->playerSetting.x2Coin = 1;
}

void IncomeDoubler::Reward(KYRPlayer* player) {
    ShowLook(false);
    // Sets the time instead of adding to it, so a reward at 20 seconds left gives 60, not 80.
    Countdown(m_f.secondsLeft).Start(kSeconds);
    m_tap.Set(Tap::None);
    if (player) player->playerSetting.x2Coin = 2;
}

} // namespace hud
