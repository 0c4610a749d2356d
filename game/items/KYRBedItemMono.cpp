/*
 * Links a bed slot to its room's player over as many frames as that takes: Start launches a
 * routine that waits for the player, then for its walking component.
 */
#include "game/items/KYRBedItemMono.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/PersonMovement.hpp"

void KYRBedItemMono::Start() {
    KYRItemMono::Start();
    StartRoutine(waitToAddBedToPlayer());
}

engine::Routine KYRBedItemMono::waitToAddBedToPlayer() {
    auto owner = [this]() -> KYRPlayer* {
        KYRPlayerManager* players = KYRPlayerManager::Instance();
        return players ? players->GetPlayer(roomId) : nullptr;
    };
    while (!owner())
        co_await engine::EndOfFrame();
    engine::Ref<KYRPlayer> player(owner());
    player->bedItemMono = this;
    // The player may go away between frames, so it is tested on each pass; its loss ends the wait,
    // and the check below leaves before it is used.
    while (player && !player->gameObject().GetComponentInChildren<PersonMovement>())
        co_await engine::EndOfFrame();
    if (!player) co_return;
    PersonMovement* walker = player->gameObject().GetComponentInChildren<PersonMovement>();
    if (!walker->isBot && walker->pointerBedPopUp)
        engine::Instantiate(*walker->pointerBedPopUp, transform().position(), &transform());
}
