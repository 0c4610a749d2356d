#pragma once
// The ghost's experience bar with its level number: the bar of a health bar (same maximum and
// value rules) and a label over it.
#include "engine/core/Object.hpp"
#include "game/items/HealthSliderParent.hpp"

namespace engine {
class Label;
}

class GhostLevelSliderParent : public HealthSliderParent {
public:
    ENGINE_COMPONENT(GhostLevelSliderParent, HealthSliderParent)

    engine::Ref<engine::Label> levelText; // set in the scene

    // The label shows `level` in decimal (callers pass the level number, currentLevel + 1).
    void SetTextLevel(int level);

    void Inspect(engine::Inspector& in) override;
};
