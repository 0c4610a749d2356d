#pragma once
// The win screen of the second mode, a managed panel opened with
// KYRViewManagement::Show<GameWinPanel>(false): replay (the second-mode match again) or go home,
// both through the LoadScene component on the panel's own object.
#include "engine/core/Object.hpp"
#include "game/ui/KYRView.hpp"

namespace engine {
class Button;
}
class LoadScene;

class GameWinPanel : public KYRView {
public:
    ENGINE_COMPONENT(GameWinPanel, KYRView)

    static constexpr int kGhostScene = 2;

    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<LoadScene> loadScene; // looked up on the panel's own object when initialized
    bool GhostMode = false;           // set in the scene

    // Looks up loadScene and wires the two buttons (once, on the first switch to the panel).
    void InitView() override;
    void Show() override;
    void Hide() override;

    // Click; the panel's object is hidden; in the second mode scene 2 is loaded.
    void OnReplayButtonClick();
    // Click; the home scene is loaded.
    void OnBackButtonClick();

    void Inspect(engine::Inspector& in) override;
};
