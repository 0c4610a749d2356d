/*
 * Closes the exit confirmation in two ways that share one ending: the close count goes up, a
 * half-second routine hides the box and Resume() restarts the match. Exit also asks the LoadScene
 * component on this object for the home scene. The first enable wires both buttons and reads the
 * mode flag that Resume() branches on.
 */
#include "game/ui/ExitPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/services/LoadScene.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/KYRView.hpp"

void ExitPanel::OnEnable() {
    if (m_wired) return;
    m_wired = true;
    // The listeners capture a Ref and test it on each click instead of relying on a raw this.
    engine::Ref<ExitPanel> self(this);
    if (engine::Button* b = exitButton.Get())
        b->onClick.AddListener([self] {
            if (ExitPanel* p = self.Get()) p->ExitLevel();
        });
    if (engine::Button* b = cancelButton.Get())
        b->onClick.AddListener([self] {
            if (ExitPanel* p = self.Get()) p->CancelExit();
        });
    GameGUIManager* gui = GameGUIManager::Instance();
    // Without a directory or a HUD, the value set in the scene stays.
    if (GamePlayPanel* hud = gui ? gui->gamePlayPanel.Get() : nullptr) isGhost = hud->isGhost;
}

void ExitPanel::Resume() {
    if (isGhost) {
        engine::Time::SetTimeScale(1);
    } else if (KYRGameController* controller = KYRGameController::Instance()) {
        controller->ResumeGame();
    }
}

void ExitPanel::ExitLevel() {
    // A HUD routine still waiting out its delay compares this count: opened at 0 and now 1, it
    // gives up its pause.
    ++m_closeCount;
    if (engine::GameObject* box = exitContainer.Get()) box->SetActive(false);
    StartRoutine(CloseExitContainer());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    Resume();
    if (LoadScene* loader = gameObject().GetComponent<LoadScene>())
        loader->LoadSceneInBuildSetup(LoadScene::kHomeScene);
}

void ExitPanel::CancelExit() {
    ++m_closeCount;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    StartRoutine(CloseExitContainer());
    Resume();
}

engine::Routine ExitPanel::CloseExitContainer() {
    KYRView::PlayHide(exitContainer.Get());
    co_await engine::WaitForSecondsRealtime(kCloseSeconds);
    // Read again after the wait, since the box may be gone by then.
    if (engine::GameObject* box = exitContainer.Get()) box->SetActive(false);
}

void ExitPanel::Inspect(engine::Inspector& in) {
    engine::Publish(in, "exitButton", exitButton);
    engine::Publish(in, "cancelButton", cancelButton);
    engine::Publish(in, "exitContainer", exitContainer);
    engine::Publish(in, "isGhost", isGhost);
    engine::PublishAction(in, "ExitLevel", [this] { ExitLevel(); });
    engine::PublishAction(in, "CancelExit", [this] { CancelExit(); });
}
