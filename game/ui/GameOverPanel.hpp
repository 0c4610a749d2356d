#pragma once
// The game-over screen, a managed panel opened with KYRViewManagement::Show<GameOverPanel>(false).
// It offers a revive for 10 seconds of scaled time when a rewarded ad was ready as it opened, and
// the restart panel once the revive is over (or at once when the user gives up with Back; the
// countdown goes on underneath). The revive itself is the controller's: the first mode revives at
// once, the second plays a full-screen ad first.
//
// Each opening starts the offer over: the resume button is shown and the restart panel hidden again
// before the first frame decides, so a revive lapsed on an earlier opening does not take the button
// away from a later one.
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/ui/KYRView.hpp"

namespace engine {
class Button;
class GameObject;
class Label;
} // namespace engine

class GameOverPanel : public KYRView {
public:
    ENGINE_COMPONENT(GameOverPanel, KYRView)

    static constexpr float kReviveSeconds = 10;
    static constexpr float kCloseSeconds = 1;

    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Label> countText;         // whole seconds left to revive
    engine::Ref<engine::GameObject> restartPanel; // carries a RestartPanel
    bool GhostMode = false;                       // set in the scene: true in the second mode
    float count = kReviveSeconds;                 // scaled seconds left to revive

    // Wires the two buttons (once, on the first switch to the panel).
    void InitView() override;
    void Show() override;
    void Hide() override;
    // count = 10 when KYRAds reports a rewarded ad ready, else 0.
    void OnEnable() override;
    // Counts down while count > 0; afterwards hides the resume button and shows the restart panel,
    // every frame.
    void Update() override;

    // Click; the controller of the mode revives; the panel plays "Hide" and hides itself 1 s later.
    void OnResumeButtonClick();
    // Click; the restart panel is shown.
    void OnBackButtonClick();

    void Inspect(engine::Inspector& in) override;

private:
    engine::Routine CloseAfterRevive();
};
