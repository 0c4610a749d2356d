/*
 * Builds and drives the visible parts of a door. FillData puts the slider and the repair marker
 * under the view, and UpdateUI later shows or hides the marker as the item screens ask for a
 * repair. Both call Refresh first, so they work with the core and record of the moment. Opening
 * and closing slide the slot rather than this view alone.
 */
#include "game/items/KYRDoorItemView.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Tween.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/ItemScreens.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYRDoorItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/services/KYRPoolingGameManager.hpp"

namespace {
// A child of `view` made from `t`, reusing the one an earlier load left there.
engine::GameObject* ChildFrom(const engine::Template* t, engine::Transform& view,
                              engine::GameObject* earlier) {
    // Without this check each further load would add another slider and marker. A child that has
    // since moved to another parent does not count, and a new one is made.
    if (earlier && earlier->transform().parent() == &view) return earlier;
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    return pool && t ? pool->GenerateObject(t, &view) : nullptr;
}
} // namespace

void KYRDoorItemView::Refresh() {
    KYRItemCore* c = Core();
    // Held weakly, so the view does not keep a replaced core alive; a core of another type leaves
    // it empty.
    core = c ? std::dynamic_pointer_cast<KYRDoorItemCore>(c->weak_from_this().lock()) : nullptr;
    config = ItemConfigAs<KYRDoorItemConfig>(c);
}

void KYRDoorItemView::FillData() {
    Refresh();
    HealthSliderParent* earlierSlider = healthSliderParentScript.Get();
    // With no pool or no template ChildFrom gives null, and the earlier slider reference stays.
    if (engine::GameObject* go =
            ChildFrom(healthSlider, transform(), earlierSlider ? &earlierSlider->gameObject() : nullptr))
        healthSliderParentScript = go->GetComponentInChildren<HealthSliderParent>(true);
    if (engine::GameObject* marker = ChildFrom(fixDoor, transform(), fixDoorOjb.Get())) {
        fixDoorOjb = marker;
        // A reused marker may still be showing from an earlier repair, so each load hides it.
        marker->SetActive(false);
    }
    std::shared_ptr<KYRDoorItemCore> door = core.lock();
    if (HealthSliderParent* slider = healthSliderParentScript.Get(); slider && config && door) {
        // The record's health until the door's next tick sets the maximum to currentHealth.
        slider->SetSliderMaxValue(config->health);
        slider->SetSliderValue(door->health);
    }
    PlayPutObject();
}

void KYRDoorItemView::UpdateUI(float) {
    Refresh();
    // While the request holds, every call repairs again; the first call after it ends hides the
    // marker.
    if (ItemScreens::Get().DoorRepairRequested())
        FixDoor();
    else if (engine::GameObject* marker = fixDoorOjb.Get())
        marker->SetActive(false);
}

void KYRDoorItemView::FixDoor() {
    if (engine::GameObject* marker = fixDoorOjb.Get()) marker->SetActive(true);
    // The lock keeps the core alive for the length of the call; with no door core only the marker
    // appears.
    if (std::shared_ptr<KYRDoorItemCore> door = core.lock()) door->DoorBloodFix();
}

void KYRDoorItemView::SlideBy(float dx) {
    KYRItemMono* slot = Mono();
    if (!slot) return;
    // The goal is fixed at the call from the view's position: with the view at x = 2, a dx of 1
    // sends the slot to x = 3.
    engine::Tween::Move(slot->transform(), transform().position() + engine::Vec3{dx, 0, 0}, kSlideSeconds);
}

void KYRDoorItemView::OpenDoor() {
    SlideBy(kSlideDistance);
}

void KYRDoorItemView::CloseDoor() {
    SlideBy(-kSlideDistance);
}

void KYRDoorItemView::Inspect(engine::Inspector& in) {
    KYRItemView::Inspect(in);
    auto name = [](const engine::Template* t) { return t ? t->name : std::string(); };
    // The helper is copied into the lambda, which therefore does not depend on this function's
    // locals.
    engine::PublishComputed(in, "healthSlider", [=, this] { return name(healthSlider); });
    engine::PublishComputed(in, "fixDoor", [=, this] { return name(fixDoor); });
    engine::Publish(in, "fixDoorOjb", fixDoorOjb);
    engine::Publish(in, "healthSliderParentScript", healthSliderParentScript);
    engine::PublishAction(in, "FixDoor", [this] { FixDoor(); });
    engine::PublishAction(in, "OpenDoor", [this] { OpenDoor(); });
    engine::PublishAction(in, "CloseDoor", [this] { CloseDoor(); });
}
