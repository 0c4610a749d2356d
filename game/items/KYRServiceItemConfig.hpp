#pragma once
// The service: repairs the owner's door while it stands.
#include "game/items/KYRItemConfig.hpp"

class KYRServiceItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYRServiceItemConfig"; }

    float doorHealthReturn = 0; // fraction shown in the description only
    engine::Sprite serviceSprite;

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "doorHealthReturn", doorHealthReturn);
        engine::Publish(in, "serviceSprite", serviceSprite.name);
    }
};
