#pragma once
// Minimal for now: the game-over screen as far as the first-mode match uses it: the revive button
// revives the match and closes the panel.
#include "game/ui/KYRView.hpp"

class GameOverPanel : public KYRView {
public:
    ENGINE_COMPONENT(GameOverPanel, KYRView)

    bool GhostMode = false;
    float count = 10; // seconds left to revive

    void InitView() override {}
    // First mode: KYRGameController::ReviveGame(), then the panel hides itself.
    void OnResumeButtonClick();

    void Inspect(engine::Inspector& in) override;
};
