#pragma once
// Minimal for now: the simpler second-mode display, a managed panel. Its content and its own
// timers come with the second mode.
#include "game/ui/KYRView.hpp"

class GamePlayPanelMode2 : public KYRView {
public:
    ENGINE_COMPONENT(GamePlayPanelMode2, KYRView)

    void InitView() override {}
};
