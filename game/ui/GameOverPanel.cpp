#include "game/ui/GameOverPanel.hpp"

#include "engine/core/InspectAction.hpp"
#include "game/core/KYRGameController.hpp"

void GameOverPanel::OnResumeButtonClick() {
    if (!GhostMode)
        if (KYRGameController* controller = KYRGameController::Instance()) controller->ReviveGame();
    Hide();
}

void GameOverPanel::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    engine::Publish(in, "GhostMode", GhostMode);
    engine::Publish(in, "count", count);
    engine::PublishAction(in, "OnResumeButtonClick", [this] { OnResumeButtonClick(); });
}
