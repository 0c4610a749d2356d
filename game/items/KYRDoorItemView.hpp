#pragma once
// Minimal for now: the door's view with its health slider, and opening and closing (an instant
// one-unit slide of the door slot; the tween comes with the views).
#include "engine/core/Object.hpp"
#include "game/items/KYRItemView.hpp"

namespace engine {
struct Template;
}
class HealthSliderParent;

class KYRDoorItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRDoorItemView, KYRItemView)

    const engine::Template* healthSlider = nullptr; // slider template (carries a HealthSliderParent)
    engine::Ref<HealthSliderParent> healthSliderParentScript; // the spawned slider, set at run time

    // Takes a slider from the pool on the first load (later loads of the pooled view reuse it);
    // its maximum becomes the record's health, then its value the logic's health.
    void FillData() override;
    // Slides the door slot one unit right of the view's position; CloseDoor one unit left.
    void OpenDoor();
    void CloseDoor();

    void Inspect(engine::Inspector& in) override;
};
