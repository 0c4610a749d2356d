/*
 * Redirects the inherited selection flow to a ghost chooser and publishes the ghost handlers.
 */
#include "game/ui/ChooseGhostPanel.hpp"

#include "engine/core/InspectAction.hpp"
#include "game/ui/ChooseGhost.hpp"

// Reached from the base class's ChoosePlayerOnClick, after the choice is noted and before the
// panel starts closing.
void ChooseGhostPanel::ApplyChoice(int index) {
    if (ChooseGhost* chooser = chooseGhost.Get()) chooser->ChooseGhostIndex(index);
}

void ChooseGhostPanel::Inspect(engine::Inspector& in) {
    ChoosePlayerPanel::Inspect(in);
    engine::Publish(in, "chooseGhost", chooseGhost);
    engine::PublishAction(in, "ChooseGhostOnClick", [this](int index) { ChooseGhostOnClick(index); });
    engine::PublishAction(in, "ChooseGhostAdsOnClick", [this](int index) { ChooseGhostAdsOnClick(index); });
}
