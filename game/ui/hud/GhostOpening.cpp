/*
 * Runs the countdown as one routine and the wait for it as another, joined only by the panel's
 * `isCountDownFinish`.
 */
#include "game/ui/hud/GhostOpening.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/ui/GamePlayPanel.hpp"

namespace hud {

void GhostOpening::Begin() {
    m_panel.StartRoutine(GhostStart());
}

void GhostOpening::ShowJoystick(bool shown) {
    if (engine::Joystick* j = m_panel.joystick.Get()) j->gameObject().SetActive(shown);
}

engine::Routine GhostOpening::GhostStart() {
    m_panel.StartRoutine(CountDownGhostToWake(kStart, true));
    co_await WaitToFinishGhostCountDown();
}

engine::Routine GhostOpening::CountDownGhostToWake(float time, bool isStarting) {
    ShowJoystick(false);
    m_panel.isCountDownFinish = false;
    if (isStarting) m_panel.ShowCountDownPanel(true);
    while (time > 0) {
        // Lowered before it is shown, so a start of 4 shows 3, 2, 1, 0 and lasts four seconds.
        time -= 1;
        if (isStarting) m_panel.UpdateCountDownText(time);
        co_await engine::WaitForSeconds(1);
    }
    m_panel.ShowCountDownPanel(false);
    // Set before the message, so the waiting routine can end while the message is still up and the
    // joystick hidden.
    m_panel.isCountDownFinish = true;
    m_panel.ShowPersonNotiWhenGhostStartMode(true);
    co_await engine::WaitForSeconds(kMessageSeconds);
    m_panel.ShowPersonNotiWhenGhostStartMode(false);
    ShowJoystick(true);
}

engine::Routine GhostOpening::WaitToFinishGhostCountDown() {
    while (!m_panel.isCountDownFinish)
        co_await engine::WaitForSeconds(0.25f);
}

} // namespace hud
