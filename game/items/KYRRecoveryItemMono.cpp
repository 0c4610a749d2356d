/*
 * Looks for the player of the station's room from a routine started after the base Start, once per
 * frame, and ends for good at the first hit.
 */
#include "game/items/KYRRecoveryItemMono.hpp"

#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"

void KYRRecoveryItemMono::Start() {
    KYRItemMono::Start();
    StartRoutine(waitToAddRecorveryToGhost());
}

engine::Routine KYRRecoveryItemMono::waitToAddRecorveryToGhost() {
    while (true) {
        KYRPlayerManager* players = KYRPlayerManager::Instance();
        if (KYRPlayer* owner = players ? players->GetPlayer(roomId) : nullptr) {
            owner->recoveryItemMono = this;
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}
