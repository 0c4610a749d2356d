#pragma once
// The booster: raises the fire rate of the owner's turrets.
#include "game/items/KYRItemConfig.hpp"

class KYRBoosterItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYRBoosterItemConfig"; }

    float weaponAttackSpeed = 0.5f; // fraction shown in the description only
    engine::Sprite booterSprite;

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "weaponAttackSpeed", weaponAttackSpeed);
        engine::Publish(in, "booterSprite", booterSprite.name);
    }
};
