#pragma once
// The second mode's recovery station, where the ghost heals.
#include "game/items/KYRItemConfig.hpp"

class KYRRecoveryItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYRRecoveryItemConfig"; }

    engine::Sprite recoverySprite; // not read

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "recoverySprite", recoverySprite.name);
    }
};
