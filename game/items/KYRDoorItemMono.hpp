#pragma once
// The door slot of a room: once its owner is registered it becomes the owner's doorItemMono.
#include "game/items/KYRItemMono.hpp"

class KYRDoorItemMono : public KYRItemMono {
public:
    ENGINE_COMPONENT(KYRDoorItemMono, KYRItemMono)

    void Start() override;

private:
    engine::Routine waitToAddDoorToPlayer();
};
