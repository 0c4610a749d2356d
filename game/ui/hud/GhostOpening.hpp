#pragma once
// The ghost's opening countdown (ghost side of GamePlayPanel), as timed routines run on the panel:
// GhostStart starts CountDownGhostToWake(4, true) and then waits for WaitToFinishGhostCountDown,
// which looks at the panel's `isCountDownFinish` every 0.25 seconds. The countdown hides the
// on-screen joystick, shows the countdown panel with 3, 2, 1 and 0 one second each, then hides the
// panel, sets `isCountDownFinish`, shows the start message for 2 seconds and gives the joystick back.
// The waits are scaled: a paused match holds the countdown.
#include "engine/core/Routine.hpp"

class GamePlayPanel;

namespace hud {

class GhostOpening {
public:
    static constexpr float kStart = 4;          // the first number is kStart - 1
    static constexpr float kMessageSeconds = 2; // the start message, before the joystick returns

    explicit GhostOpening(GamePlayPanel& panel) : m_panel(panel) {}

    // Starts the opening on the panel (from its first-frame step).
    void Begin();

    engine::Routine GhostStart();
    engine::Routine CountDownGhostToWake(float time, bool isStarting);
    engine::Routine WaitToFinishGhostCountDown();

private:
    void ShowJoystick(bool shown);

    GamePlayPanel& m_panel;
};

} // namespace hud
