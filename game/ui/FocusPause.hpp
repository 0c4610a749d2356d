#pragma once
// Pauses the match while the window is away: when the application loses the focus or is minimised
// (Component::OnApplicationPause(true)) and the match runs, it takes the path of the HUD's pause
// button (a tap on `pauseButton`, so the look and whatever else the button does happen as for the
// player's tap, except the click sound: the player tapped nothing); when the focus comes back and the match is still paused by it, the same
// path resumes it. A match the player had paused stays paused, and nothing happens while the pause
// button cannot be tapped (the HUD is hidden, for instance during the character selection).
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
}

class FocusPause : public engine::Component {
public:
    ENGINE_COMPONENT(FocusPause, engine::Component)

    engine::Ref<engine::Button> pauseButton; // toggles the pause (set by the scene)

    void OnApplicationPause(bool paused) override;
    // Whether the match is paused because the focus went away.
    bool PausedByFocus() const { return m_pausedByFocus; }

    void Inspect(engine::Inspector& in) override;

private:
    bool m_pausedByFocus = false;
};
