/*
 * Drives a door from two buttons that are shown one at a time. Start sets the opening state and
 * binds the clicks; OpenDoor swaps the buttons and opens the door, and CloseDoor closes it and
 * removes this object. Both look the door up at the moment of the click, and when none is found
 * the sounds, the swap and the removal still happen.
 */
#include "game/ui/OpenDoorCanvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "game/items/KYRDoorItemView.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/services/SoundManager.hpp"

namespace {
void ShowButton(const engine::Ref<engine::Button>& button, bool visible) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(visible);
}
void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
void DoorSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayDoor();
}
} // namespace

void OpenDoorCanvas::Start() {
    ShowButton(closeDoorButton, false);
    ShowButton(openDoorButton, true);
    // The listeners hold a reference instead of a bare `this` and test it on each click, so a
    // click arriving after the pop-up is gone does nothing.
    engine::Ref<OpenDoorCanvas> self(this);
    if (engine::Button* open = openDoorButton.Get())
        open->onClick.AddListener([self] {
            if (self) self->OpenDoor();
        });
    if (engine::Button* close = closeDoorButton.Get())
        close->onClick.AddListener([self] {
            if (self) self->CloseDoor();
        });
}

KYRDoorItemView* OpenDoorCanvas::DoorView() const {
    if (KYRDoorItemView* view = gameObject().GetComponentInParent<KYRDoorItemView>()) return view;
    // From the slot the search turns downwards, which reaches a door view that lies on another
    // branch than the pop-up and so is not among its ancestors.
    if (KYRItemMono* slot = gameObject().GetComponentInParent<KYRItemMono>())
        return slot->gameObject().GetComponentInChildren<KYRDoorItemView>();
    return nullptr;
}

void OpenDoorCanvas::OpenDoor() {
    Click();
    ShowButton(openDoorButton, false);
    ShowButton(closeDoorButton, true);
    if (KYRDoorItemView* door = DoorView()) door->OpenDoor();
    DoorSound();
}

void OpenDoorCanvas::CloseDoor() {
    Click();
    // The door is found through this object's ancestors, so it is told to close before the object
    // is handed to Destroy.
    if (KYRDoorItemView* door = DoorView()) door->CloseDoor();
    engine::Destroy(&gameObject());
    // Uses the sound manager and no member of the pop-up, so it does not depend on the object just
    // given up.
    DoorSound();
}

void OpenDoorCanvas::Inspect(engine::Inspector& in) {
    engine::Publish(in, "openDoorButton", openDoorButton);
    engine::Publish(in, "closeDoorButton", closeDoorButton);
    engine::PublishAction(in, "OpenDoor", [this] { OpenDoor(); });
    engine::PublishAction(in, "CloseDoor", [this] { CloseDoor(); });
}
