#pragma once
// Ghost-look selection of the second mode: the character selection's opening, ad unlocks and
// closing, with the choice applied through `chooseGhost`.
#include "engine/core/Object.hpp"
#include "game/ui/ChoosePlayerPanel.hpp"

class ChooseGhost;

class ChooseGhostPanel : public ChoosePlayerPanel {
public:
    ENGINE_COMPONENT(ChooseGhostPanel, ChoosePlayerPanel)

    engine::Ref<ChooseGhost> chooseGhost; // set in the scene

    // Handlers bound to the buttons with their index.
    void ChooseGhostOnClick(int index) { ChoosePlayerOnClick(index); }
    void ChooseGhostAdsOnClick(int index) { ChooseAdsOnClick(index); }

    void Inspect(engine::Inspector& in) override;

protected:
    void ApplyChoice(int index) override;
};
