/*
 * Builds a bar out of a world-space canvas, two images and a slider, and forwards values to that
 * slider. BuildBar wraps BuildSlider and adds the component that keeps the link; the setters and
 * getters then go through the link and tolerate its absence. A new bar starts full, at 1 of 1,
 * until real values are set.
 */
#include "game/items/HealthSliderParent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

HealthSliderParent* HealthSliderParent::BuildBar(engine::GameObject& root, const std::string& fillSprite,
                                                 engine::Vec2 worldSize, engine::Vec3 offset) {
    engine::Slider* slider = BuildSlider(root, fillSprite, worldSize, offset);
    return root.AddComponentWith<HealthSliderParent>([slider](HealthSliderParent& h) { h.slider = slider; });
}

engine::Slider* HealthSliderParent::BuildSlider(engine::GameObject& root, const std::string& fillSprite,
                                                engine::Vec2 worldSize, engine::Vec3 offset) {
    constexpr float kUnitsPerPixel = 0.01f;
    engine::GameObject* bar = root.scene().CreateGameObject("Bar", &root.transform());
    bar->transform().SetLocalPosition(offset);
    auto* canvas = bar->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldUnitsPerPixel = kUnitsPerPixel;
    // The canvas is measured in its own units of 0.01 world units, so a bar 0.9 wide and 0.14 high
    // becomes 90 by 14.
    canvas->size = {worldSize.x / kUnitsPerPixel, worldSize.y / kUnitsPerPixel};
    canvas->sortingLayer = engine::SortingLayer::Overlay;
    auto image = [&](const char* name, const std::string& sprite) {
        engine::GameObject* go = root.scene().CreateGameObject(name, &bar->transform());
        // Both images stretch over the canvas, so worldSize alone decides how big they are.
        go->AddComponent<engine::RectTransform>()->Stretch();
        auto* img = go->AddComponent<engine::Image>();
        img->sprite.name = sprite;
        img->raycastTarget = false; // a bar over an item must not swallow the item's clicks
        return img;
    };
    image("Background", "bar_bg");
    engine::Image* fill = image("Fill", fillSprite);
    fill->fillMethod = engine::FillMethod::Horizontal;
    auto* slider = bar->AddComponentWith<engine::Slider>([fill](engine::Slider& s) { s.fillRect = fill; });
    slider->SetMaxValue(1);
    slider->SetValue(1);
    return slider;
}

void HealthSliderParent::SetSliderMaxValue(float maxValue) {
    if (engine::Slider* s = slider.Get()) {
        // The maximum has to go first because the slider clamps its value to its range. Going from
        // 100 to 250 in the other order would stop the value at 100 and leave the bar partly
        // empty.
        s->SetMaxValue(maxValue);
        s->SetValue(maxValue);
    }
}

void HealthSliderParent::SetSliderValue(float value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

float HealthSliderParent::MaxValue() const {
    const engine::Slider* s = slider.Get();
    return s ? s->maxValue() : 0.0f;
}

float HealthSliderParent::Value() const {
    const engine::Slider* s = slider.Get();
    return s ? s->value() : 0.0f;
}

void HealthSliderParent::Inspect(engine::Inspector& in) {
    engine::Publish(in, "slider", slider);
    engine::PublishComputed(in, "maxValue", [this] { return MaxValue(); });
    engine::PublishComputed(in, "value", [this] { return Value(); });
    engine::PublishAction(in, "SetSliderMaxValue", [this](float v) { SetSliderMaxValue(v); });
    engine::PublishAction(in, "SetSliderValue", [this](float v) { SetSliderValue(v); });
}
