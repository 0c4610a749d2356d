#pragma once
// The health bar of doors and ghosts: drives the UI slider of its template (a world-space canvas
// with a background and a horizontally filled bar). The slider clamps its value to its range.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Slider.hpp"

namespace engine {
class GameObject;
}

class HealthSliderParent : public engine::Component {
public:
    ENGINE_COMPONENT(HealthSliderParent, engine::Component)

    engine::Ref<engine::Slider> slider; // set in the template

    // The slider's maximum becomes `maxValue` and its value too: a full bar.
    void SetSliderMaxValue(float maxValue);
    // The slider's value becomes `value`, clamped to its range.
    void SetSliderValue(float value);

    // Builds a bar on `root`: a world-space canvas `worldSize` world units big, `offset` from the
    // root, with a dark background and a `fillSprite` fill, drawn over the characters and items and
    // transparent to the pointer; the HealthSliderParent on `root` drives it (a full bar of 1).
    static HealthSliderParent* BuildBar(engine::GameObject& root, const std::string& fillSprite,
                                        engine::Vec2 worldSize, engine::Vec3 offset);
    // The same bar without a component to drive it (a full bar of 1): for bars of their own kind.
    static engine::Slider* BuildSlider(engine::GameObject& root, const std::string& fillSprite,
                                       engine::Vec2 worldSize, engine::Vec3 offset);

    // What the bar shows (0 without a slider).
    float MaxValue() const;
    float Value() const;

    void Inspect(engine::Inspector& in) override;
};
