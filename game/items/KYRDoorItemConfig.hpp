#pragma once
// A door level: its maximum hit points and its regeneration per item tick.
#include "game/items/KYRItemConfig.hpp"

class KYRDoorItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYRDoorItemConfig"; }

    float currentHealth = 0; // the door's maximum hit points
    float fillHealth = 0;    // hit points regained on every item tick

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "currentHealth", currentHealth);
        engine::Publish(in, "fillHealth", fillHealth);
    }
};
