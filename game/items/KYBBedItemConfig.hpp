#pragma once
// A bed level: the coins it earns.
#include "game/items/KYRItemConfig.hpp"

class KYBBedItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYBBedItemConfig"; }

    int coinPlus = 0;          // coins per earning
    engine::Sprite spritePlus; // shown beside the floating "+" text
    engine::Sprite bedSprite;

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "coinPlus", coinPlus);
        engine::Publish(in, "spritePlus", spritePlus.name);
        engine::Publish(in, "bedSprite", bedSprite.name);
    }
};
