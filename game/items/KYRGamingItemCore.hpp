#pragma once
// Energy machine logic: earns its record's energyPlus each time its timer passes 2 seconds
// (strictly), so every fourth tick of 0.6 s. The doubler does not apply to energy.
#include "game/items/KYRItemCore.hpp"

class KYRGamingItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYRGamingItemCore"; }

    float time = 0;

    void DoUpdate(float deltaTime) override;
    void EarnEnergy();
    void Inspect(engine::Inspector& in) override;
};
