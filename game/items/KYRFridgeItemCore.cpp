#include "game/items/KYRFridgeItemCore.hpp"

#include "game/core/GameControlerMode2.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRFridgeItemConfig.hpp"

void KYRFridgeItemCore::DoUpdate(float deltaTime) {
    KYRItemCore::DoUpdate(deltaTime);
    time += deltaTime;
    if (time >= 1.0f) {
        SlowGhostAttackSpeed();
        time = 0;
    }
}

void KYRFridgeItemCore::SlowGhostAttackSpeed() {
    auto* config = ItemConfigAs<KYRFridgeItemConfig>(this);
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    KYRPlayer* ghost = players ? players->GhostPlayer() : nullptr;
    if (!config || !ghost) return;
    // The second mode's fridge writes a fixed multiplier onto the user's ghost (below 1, so the
    // ghost's wait after a hit gets shorter); the first mode's slows the automatic ghost's hits.
    ghost->playerSetting.ghostAttackSpeed =
        GameControlerMode2::Instance() ? kSecondModeAttackSpeed : 1.0f + config->slowAttackSpeed;
}

void KYRFridgeItemCore::Inspect(engine::Inspector& in) {
    KYRItemCore::Inspect(in);
    engine::Publish(in, "time", time);
}
