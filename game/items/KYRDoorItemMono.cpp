/*
 * Hands the door slot to its room's player, checking once per frame until that player is
 * registered.
 */
#include "game/items/KYRDoorItemMono.hpp"

#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"

void KYRDoorItemMono::Start() {
    KYRItemMono::Start();
    StartRoutine(waitToAddDoorToPlayer());
}

engine::Routine KYRDoorItemMono::waitToAddDoorToPlayer() {
    while (true) {
        // Looked up afresh on each pass, since the manager itself may not exist yet.
        KYRPlayerManager* players = KYRPlayerManager::Instance();
        if (KYRPlayer* owner = players ? players->GetPlayer(roomId) : nullptr) {
            owner->doorItemMono = this;
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}
