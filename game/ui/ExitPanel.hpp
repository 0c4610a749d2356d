#pragma once
// The exit confirmation opened from the HUD's exit button. The HUD shows `exitContainer` and pauses
// the match half a second later; Exit resumes and leaves for the home scene through the LoadScene
// component on this object, Cancel resumes and closes the box. Both close the box with its "Hide"
// animation. The handlers are wired, and `isGhost` is copied from the HUD
// (GameGUIManager::Instance()->gamePlayPanel), when the panel is first enabled.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class GameObject;
} // namespace engine

class ExitPanel : public engine::Component {
public:
    ENGINE_COMPONENT(ExitPanel, engine::Component)

    static constexpr float kCloseSeconds = 0.5f;

    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::GameObject> exitContainer; // the confirmation box; its Animator has "Hide"
    bool isGhost = false;

    void OnEnable() override;

    // Hides the box, closes it, plays the click, resumes (second mode: the time scale directly;
    // first mode: KYRGameController::ResumeGame()) and loads the home scene.
    void ExitLevel();
    // Plays the click, closes the box and resumes as above.
    void CancelExit();
    // How many times the box was closed (by Exit or Cancel) so far: the HUD's delayed pause checks
    // that the box it opened is still open.
    int CloseCount() const { return m_closeCount; }

    void Inspect(engine::Inspector& in) override;

private:
    void Resume();
    // "Hide" on the box's Animator, 0.5 s (on unscaled time), then the box is hidden.
    engine::Routine CloseExitContainer();
    bool m_wired = false;
    int m_closeCount = 0;
};
