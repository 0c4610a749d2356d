#pragma once
// The bed slot of a room: once its owner is registered it becomes the owner's bedItemMono, and
// once the owner's walking component exists (and is not a computer sleeper's) a bed pointer is made
// under the slot to show the user where to lie down.
#include "game/items/KYRItemMono.hpp"

class KYRBedItemMono : public KYRItemMono {
public:
    ENGINE_COMPONENT(KYRBedItemMono, KYRItemMono)

    void Start() override;

private:
    engine::Routine waitToAddBedToPlayer();
};
