#pragma once
// The fridge: slows the ghost's attacks while it stands.
#include "game/items/KYRItemConfig.hpp"

class KYRFridgeItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYRFridgeItemConfig"; }

    // Fraction by which the fridge lengthens the ghost's wait after each hit (0.2: 20 % slower).
    float slowAttackSpeed = 0;
    engine::Sprite fridgeSprite;

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "slowAttackSpeed", slowAttackSpeed);
        engine::Publish(in, "fridgeSprite", fridgeSprite.name);
    }
};
