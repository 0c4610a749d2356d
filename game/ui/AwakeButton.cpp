/*
 * Switches a button between two looks: on has the active colour and hides the ads and circle
 * images, off has the inactive colour and shows both. Inspect publishes the two switches and the
 * circle's fill as actions, next to the fields they use. An empty image reference is skipped, so a
 * partly wired button still works.
 */
#include "game/ui/AwakeButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Image.hpp"

namespace {
// Switches the image's whole game object, not just the picture.
void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.Get()) i->gameObject().SetActive(shown);
}
} // namespace

void AwakeButton::AwakeButtonButtonIsOn() {
    if (engine::Image* i = awakeImage.Get()) i->color = colorActive;
    SetShown(adsImage, false);
    SetShown(circleImage, false);
}

void AwakeButton::AwakeButtonButtonIsOff() {
    if (engine::Image* i = awakeImage.Get()) i->color = colorInactive;
    SetShown(adsImage, true);
    SetShown(circleImage, true);
}

// The value is passed on as given. The circle is hidden in the on look, so a fill set then shows
// only after the switch to off.
void AwakeButton::UpdateFillCircleImage(float value) {
    if (engine::Image* i = circleImage.Get()) i->fillAmount = value;
}

void AwakeButton::Inspect(engine::Inspector& in) {
    engine::Publish(in, "awakeImage", awakeImage);
    engine::Publish(in, "circleImage", circleImage);
    engine::Publish(in, "adsImage", adsImage);
    engine::Publish(in, "colorActive", colorActive);
    engine::Publish(in, "colorInactive", colorInactive);
    // The actions capture this button by pointer, so they may be called only while it exists.
    engine::PublishAction(in, "AwakeButtonButtonIsOn", [this] { AwakeButtonButtonIsOn(); });
    engine::PublishAction(in, "AwakeButtonButtonIsOff", [this] { AwakeButtonButtonIsOff(); });
    engine::PublishAction(in, "UpdateFillCircleImage", [this](float value) { UpdateFillCircleImage(value); });
}
