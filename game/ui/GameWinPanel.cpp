/*
 * Offers replay or home after a win: InitView finds the scene loader and attaches the two taps,
 * which then load a scene through it. Show and Hide switch the panel's object along with the base
 * view's own step.
 */
#include "game/ui/GameWinPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "game/services/LoadScene.hpp"
#include "game/services/SoundManager.hpp"

namespace {
void GameWinPanelClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
} // namespace

void GameWinPanel::InitView() {
    loadScene = gameObject().GetComponent<LoadScene>();
    engine::Ref<GameWinPanel> self(this);
    // Listeners add up, so a second run of InitView would make each tap act twice. Each holds a
    // Ref, so a tap after the panel is gone does nothing.
    if (engine::Button* b = replayButton.Get())
        b->onClick.AddListener([self] {
            if (GameWinPanel* p = self.Get()) p->OnReplayButtonClick();
        });
    if (engine::Button* b = backButton.Get())
        b->onClick.AddListener([self] {
            if (GameWinPanel* p = self.Get()) p->OnBackButtonClick();
        });
}

void GameWinPanel::Show() {
    KYRView::Show();
    gameObject().SetActive(true);
}

void GameWinPanel::Hide() {
    KYRView::Hide();
    gameObject().SetActive(false);
}

void GameWinPanel::OnReplayButtonClick() {
    GameWinPanelClick();
    gameObject().SetActive(false);
    // With GhostMode false, replay only closes the panel and loads nothing.
    if (GhostMode)
        if (LoadScene* loader = loadScene.Get()) loader->LoadSceneInBuildSetup(kGhostScene);
}

void GameWinPanel::OnBackButtonClick() {
    GameWinPanelClick();
    // Unlike replay, this doesn't hide the panel before asking for the scene.
    if (LoadScene* loader = loadScene.Get()) loader->LoadSceneInBuildSetup(LoadScene::kHomeScene);
}

void GameWinPanel::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    engine::Publish(in, "replayButton", replayButton);
    engine::Publish(in, "backButton", backButton);
    engine::Publish(in, "loadScene", loadScene);
    engine::Publish(in, "GhostMode", GhostMode);
    engine::PublishAction(in, "OnReplayButtonClick", [this] { OnReplayButtonClick(); });
    engine::PublishAction(in, "OnBackButtonClick", [this] { OnBackButtonClick(); });
}
