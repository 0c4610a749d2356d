#pragma once
// Minimal for now: the health bar of doors and ghosts, holding its range and value itself.
#include "engine/core/Component.hpp"

class HealthSliderParent : public engine::Component {
public:
    ENGINE_COMPONENT(HealthSliderParent, engine::Component)

    float maxValue = 1;
    float value = 1;

    // A full bar of `max`.
    void SetSliderMaxValue(float max) {
        maxValue = max;
        value = max;
    }
    // Clamped to [0, maxValue].
    void SetSliderValue(float v) { value = v < 0 ? 0 : (v > maxValue ? maxValue : v); }

    void Inspect(engine::Inspector& in) override;
};
