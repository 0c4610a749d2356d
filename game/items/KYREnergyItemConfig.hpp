#pragma once
// Energy item record. The energy item logic reads its record as a KYRGamingItemConfig, so records
// that drive it must be gaming records; the record loader refuses this class under that logic.
#include "game/items/KYRItemConfig.hpp"

class KYREnergyItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYREnergyItemConfig"; }

    int energyPlus = 0;
    engine::Sprite spritePlus;

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "energyPlus", energyPlus);
        engine::Publish(in, "spritePlus", spritePlus.name);
    }
};
