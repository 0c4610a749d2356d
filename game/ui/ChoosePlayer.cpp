/*
 * Leaves one sleeper character active and restarts time, after checking that the index leads to a
 * character.
 */
#include "game/ui/ChoosePlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/core/PersonMovement.hpp"

void ChoosePlayer::ChoosePlayerIndex(int index) {
    // An empty Ref in the list is refused like an index out of range, before any character is
    // switched off.
    if (index < 0 || static_cast<size_t>(index) >= players.size() || !players[static_cast<size_t>(index)]) {
        engine::Log::Error("{}: no character {} to choose ({} set)", gameObject().Path(), index,
                           players.size());
        return;
    }
    const size_t chosen = static_cast<size_t>(index);
    players[chosen]->gameObject().SetActive(true);
    for (size_t i = 0; i < players.size(); ++i)
        if (i != chosen && players[i]) players[i]->gameObject().SetActive(false);
    // Lifts the pause that ChoosePlayerPanel's opening may have set.
    engine::Time::SetTimeScale(1);
}

void ChoosePlayer::Inspect(engine::Inspector& in) {
    engine::Publish(in, "players", players, false);
    engine::PublishAction(in, "ChoosePlayerIndex", [this](int index) { ChoosePlayerIndex(index); });
}
