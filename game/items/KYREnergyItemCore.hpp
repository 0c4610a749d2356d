#pragma once
// Energy item logic: earns its record's energyPlus on every item tick (no timer). Its record is
// read as a KYRGamingItemConfig.
#include "game/items/KYRItemCore.hpp"

class KYREnergyItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYREnergyItemCore"; }

    void DoUpdate(float deltaTime) override;
    void EarnEnergy();
};
