/*
 * Both lookups ask the current manager by roomId at each call, so a room caches nothing and
 * answers nullptr while that manager is absent.
 */
#include "game/core/KYRRoom.hpp"

#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRItemMonoManager.hpp"

const std::vector<engine::Ref<KYRItemMono>>* KYRRoom::GetListItemMono() const {
    KYRItemMonoManager* slots = KYRItemMonoManager::Instance();
    return slots ? slots->GetRoom(roomId) : nullptr;
}

KYRPlayer* KYRRoom::GetPlayer() const {
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    return players ? players->GetPlayer(roomId) : nullptr;
}
