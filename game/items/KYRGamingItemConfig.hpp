#pragma once
// An energy machine level: the energy it earns.
#include "game/items/KYRItemConfig.hpp"

class KYRGamingItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYRGamingItemConfig"; }

    int energyPlus = 0; // energy per earning
    engine::Sprite spritePlus;

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "energyPlus", energyPlus);
        engine::Publish(in, "spritePlus", spritePlus.name);
    }
};
