/*
 * Switches the active ghost look, tells the ghost player which one it is, and restarts time.
 */
#include "game/ui/ChooseGhost.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/core/KYRGhostPlayer.hpp"

void ChooseGhost::ChooseGhostIndex(int index) {
    // Everything is checked before the first change, so a bad index leaves looks, ghost and time
    // scale alone. The negative test comes first because the cast would turn -1 into a huge value.
    if (index < 0 || static_cast<size_t>(index) >= ghosts.size() || !ghosts[static_cast<size_t>(index)]) {
        engine::Log::Error("{}: no ghost look {} to choose ({} set)", gameObject().Path(), index,
                           ghosts.size());
        return;
    }
    const size_t chosen = static_cast<size_t>(index);
    ghosts[chosen]->SetActive(true);
    if (KYRGhostPlayer* ghost = ghostPlayer.Get()) ghost->ghostIndex = index;
    for (size_t i = 0; i < ghosts.size(); ++i)
        if (i != chosen && ghosts[i]) ghosts[i]->SetActive(false);
    // Ends the pause that the selection panel sets while it waits for a choice.
    engine::Time::SetTimeScale(1);
}

void ChooseGhost::Inspect(engine::Inspector& in) {
    engine::Publish(in, "ghosts", ghosts, false);
    engine::Publish(in, "ghostPlayer", ghostPlayer);
    engine::PublishAction(in, "ChooseGhostIndex", [this](int index) { ChooseGhostIndex(index); });
}
