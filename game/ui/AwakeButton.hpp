#pragma once
// The look of the HUD's awake-skill button: the skill picture tinted active or inactive, with the
// cooldown dial and the advertisement badge shown only while the free use is spent.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
}

class AwakeButton : public engine::Component {
public:
    ENGINE_COMPONENT(AwakeButton, engine::Component)

    engine::Ref<engine::Image> awakeImage;
    engine::Ref<engine::Image> circleImage; // the cooldown dial (fill amount)
    engine::Ref<engine::Image> adsImage;
    engine::Color colorActive = engine::Color::White();
    engine::Color colorInactive{0.45f, 0.45f, 0.5f, 1};

    // awakeImage takes colorActive; the badge and the dial are hidden.
    void AwakeButtonButtonIsOn();
    // awakeImage takes colorInactive; the badge and the dial are shown.
    void AwakeButtonButtonIsOff();
    // The dial's fill amount (clamped to [0, 1] by the image).
    void UpdateFillCircleImage(float value);

    void Inspect(engine::Inspector& in) override;
};
