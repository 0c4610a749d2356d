/*
 * Gathers tick time and, when it reaches one second, raises the owner's door by 2 % of its current
 * health, so 500 becomes 510.
 */
#include "game/items/KYRServiceItemCore.hpp"

void KYRServiceItemCore::DoUpdate(float deltaTime) {
    KYRItemCore::DoUpdate(deltaTime);
    time += deltaTime;
    if (time >= 1.0f) {
        DoorBloodReturn();
        time = 0;
    }
}

void KYRServiceItemCore::DoorBloodReturn() {
    if (KYRItemCore* door = OwnerDoorCore()) door->health *= 1.02f;
}

void KYRServiceItemCore::Inspect(engine::Inspector& in) {
    KYRItemCore::Inspect(in);
    engine::Publish(in, "time", time);
}
