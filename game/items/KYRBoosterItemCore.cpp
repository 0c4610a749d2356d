/*
 * Gathers item tick time and raises the owner's fire speed whenever a second is full.
 */
#include "game/items/KYRBoosterItemCore.hpp"

#include "game/core/KYRPlayer.hpp"

void KYRBoosterItemCore::DoUpdate(float deltaTime) {
    KYRItemCore::DoUpdate(deltaTime);
    time += deltaTime;
    if (time >= 1.0f) {
        InscreaseWeaponAttackSpeed();
        time = 0;
    }
}

void KYRBoosterItemCore::InscreaseWeaponAttackSpeed() {
    // A fireSpeed of 2 becomes 3, then 4.5, then 6.75.
    if (KYRPlayer* owner = Owner()) owner->playerSetting.fireSpeed *= 1.5f;
}

void KYRBoosterItemCore::Inspect(engine::Inspector& in) {
    KYRItemCore::Inspect(in);
    engine::Publish(in, "time", time);
}
