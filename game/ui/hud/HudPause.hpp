#pragma once
// The HUD's pause (GamePlayPanel): the pause path of the match and the pause button's look.
// Paused, the time scale is 0, the "Paused" overlay covers the HUD and the world (so taps on the
// world do nothing) and, when the scene lets the button pause (`pauseTogglesTime`), the button
// shows "play"; resumed, the time scale is 1 and both are undone. A resume from elsewhere (the exit
// box's Cancel) is noticed at the next frame, which takes the overlay down and shows the pause icon
// again. Without `pauseTogglesTime` a tap on the button only changes its icon (PauseButton).
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace hud {

class HudPause {
public:
    struct Fields {
        engine::Ref<engine::Button>& button;      // pauseButton, carries a PauseButton
        engine::Ref<engine::GameObject>& overlay; // pausePanel
        bool& togglesTime;                        // pauseTogglesTime
    };
    template <class Panel> static Fields FieldsOf(Panel& p) {
        return {p.pauseButton, p.pausePanel, p.pauseTogglesTime};
    }

    explicit HudPause(Fields fields) : m_f(fields) {}

    // Each frame: notices a resume from elsewhere.
    void Update();
    // The button's tap, after the click sound.
    void OnButtonTap();
    // Toggles the time scale: 0 when it is not 0, otherwise 1, through SetPaused.
    void Toggle();
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }

private:
    void ShowPaused(bool paused);

    Fields m_f;
    bool m_paused = false;
};

} // namespace hud
