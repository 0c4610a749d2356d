#pragma once
// The door's view: the door picture, its health slider, the repair marker shown while the HUD's
// door repair runs, and the door's slide when it opens and closes.
//
// The HUD's door service repairs the door here: on every item tick (UpdateUI) while the HUD's
// `isServiceButtonClicked` is set, the view calls its door logic's DoorBloodFix. So the service
// repairs a door only while the door's view is loaded (its slot near the camera).
//
// The slider and the marker are taken from the pool on the view object's first load and kept as
// its children; later loads of the same pooled view reuse them, so one slider and one marker show
// per door.
#include <memory>

#include "engine/core/Object.hpp"
#include "game/items/KYRItemView.hpp"

namespace engine {
struct Template;
class GameObject;
} // namespace engine
class HealthSliderParent;
class KYRDoorItemCore;
class KYRDoorItemConfig;

class KYRDoorItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRDoorItemView, KYRItemView)

    // Seconds the door takes to slide open or closed, and how far it slides (world units).
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideDistance = 1.0f;

    const engine::Template* healthSlider = nullptr; // slider template (carries a HealthSliderParent)
    const engine::Template* fixDoor = nullptr;      // repair marker template
    // Set at run time and refreshed on every item tick: the layer's door logic (owned by the layer,
    // which replaces it at every record change, hence held weakly) and its record.
    std::weak_ptr<KYRDoorItemCore> core;
    KYRDoorItemConfig* config = nullptr;
    engine::Ref<engine::GameObject> fixDoorOjb;               // the spawned repair marker
    engine::Ref<HealthSliderParent> healthSliderParentScript; // the spawned slider

    // The logic and record, the slider (maximum: the record's health, value: the logic's health),
    // the hidden repair marker, the put-object sound.
    void FillData() override;
    // Refreshes `core` and `config`; repairs while the HUD's door-repair flag is set, otherwise
    // hides the marker.
    void UpdateUI(float deltaTime) override;
    // Shows the marker; the door gains 10 % of its current health (its own tick caps it).
    void FixDoor();
    // Slides the door slot in kSlideSeconds to the view's current position plus kSlideDistance to
    // the right (OpenDoor) or to the left (CloseDoor), with the tween's default easing.
    void OpenDoor();
    void CloseDoor();

    void Inspect(engine::Inspector& in) override;

private:
    void Refresh();
    void SlideBy(float dx);
};
