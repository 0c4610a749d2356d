/*
 * Runs the revive offer as a countdown: OnEnable() picks the starting value, Update() takes the
 * frame time off it, and once nothing is left the resume button gives way to the restart panel.
 * Resume hands the revive to the mode's controller and closes the panel after a delay, while Back
 * only uncovers the restart panel.
 */
#include "game/ui/GameOverPanel.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/SoundManager.hpp"

namespace {
void GameOverPanelClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
} // namespace

void GameOverPanel::InitView() {
    engine::Ref<GameOverPanel> self(this);
    if (engine::Button* b = resumeButton.Get())
        b->onClick.AddListener([self] {
            if (GameOverPanel* p = self.Get()) p->OnResumeButtonClick();
        });
    if (engine::Button* b = backButton.Get())
        b->onClick.AddListener([self] {
            if (GameOverPanel* p = self.Get()) p->OnBackButtonClick();
        });
}

void GameOverPanel::Show() {
    KYRView::Show();
    gameObject().SetActive(true);
}

void GameOverPanel::Hide() {
    KYRView::Hide();
    gameObject().SetActive(false);
}

void GameOverPanel::OnEnable() {
    // Ad readiness is sampled only here: an ad that becomes ready later changes nothing until the
    // next enable. With 0, the first Update() goes straight to the restart panel.
    count = KYRAds::IsHasReward() ? kReviveSeconds : 0;
    if (engine::Button* b = resumeButton.Get()) b->gameObject().SetActive(true);
    if (engine::GameObject* restart = restartPanel.Get()) restart->SetActive(false);
}

void GameOverPanel::Update() {
    if (count > 0) {
        // The last step may pass zero: 0.01 left minus a 0.02 s frame gives -0.01, which rounds to
        // 0, and the next frame takes the branch below.
        count -= engine::Time::DeltaTime();
        // Whole seconds, halves away from zero; the last frame of the offer reads 0.
        if (engine::Label* l = countText.Get()) l->text = std::to_string(std::lround(count));
        return;
    }
    // Repeated each frame, so a resume button shown again by other code disappears at the next
    // Update() while count is used up.
    if (engine::Button* b = resumeButton.Get()) b->gameObject().SetActive(false);
    if (engine::GameObject* restart = restartPanel.Get()) restart->SetActive(true);
}

void GameOverPanel::OnResumeButtonClick() {
    GameOverPanelClick();
    if (GhostMode) {
        if (GameControlerMode2* controller = GameControlerMode2::Instance()) controller->ReviveGame();
    } else if (KYRGameController* controller = KYRGameController::Instance()) {
        controller->ReviveGame();
    }
    StartRoutine(CloseAfterRevive());
}

engine::Routine GameOverPanel::CloseAfterRevive() {
    PlayHide(&gameObject());
    // The wait ignores the time scale, so the panel closes even over a match held at 0. Hide()
    // comes last because it deactivates the object being animated.
    co_await engine::WaitForSecondsRealtime(kCloseSeconds);
    Hide();
}

void GameOverPanel::OnBackButtonClick() {
    GameOverPanelClick();
    // Update() never hides this panel again; only the next OnEnable() does.
    if (engine::GameObject* restart = restartPanel.Get()) restart->SetActive(true);
}

void GameOverPanel::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    engine::Publish(in, "resumeButton", resumeButton);
    engine::Publish(in, "backButton", backButton);
    engine::Publish(in, "countText", countText);
    engine::Publish(in, "restartPanel", restartPanel);
    engine::Publish(in, "GhostMode", GhostMode);
    engine::Publish(in, "count", count);
    engine::PublishAction(in, "OnResumeButtonClick", [this] { OnResumeButtonClick(); });
    engine::PublishAction(in, "OnBackButtonClick", [this] { OnBackButtonClick(); });
}
