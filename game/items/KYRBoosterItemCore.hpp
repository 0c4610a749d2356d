#pragma once
// Booster logic: once per second of item ticks the owner's turret fire speed is multiplied by 1.5.
// The effect compounds while the booster stands and stays after it is gone.
#include "game/items/KYRItemCore.hpp"

class KYRBoosterItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYRBoosterItemCore"; }

    float time = 0;

    void DoUpdate(float deltaTime) override;
    void InscreaseWeaponAttackSpeed();
    void Inspect(engine::Inspector& in) override;
};
