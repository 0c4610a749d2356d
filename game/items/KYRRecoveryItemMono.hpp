#pragma once
// The second mode's recovery station: once the player of its room id (the ghost's) is registered
// it becomes that player's recoveryItemMono.
#include "game/items/KYRItemMono.hpp"

class KYRRecoveryItemMono : public KYRItemMono {
public:
    ENGINE_COMPONENT(KYRRecoveryItemMono, KYRItemMono)

    void Start() override;

private:
    engine::Routine waitToAddRecorveryToGhost();
};
