/*
 * Handles the tap that puts a sleeper to bed. Start binds the button; the tap runs SleepInBed,
 * which finds the walking component through GetPerson, then the door pop-up and the joystick, and
 * finally destroys its own object. The lookups are made anew on each tap, so nothing depends on
 * what existed when the pop-up appeared.
 */
#include "game/ui/SleepBedCanvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/PersonMovement.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/OpenDoorCanvas.hpp"

namespace {
// The first T in the scene whose object is not already on its way out this frame (a door pop-up
// is rebuilt on every fixed step the sleeper pushes into the door).
template <class T> T* FirstLive() {
    for (T* c : engine::FindObjectsOfType<T>())
        if (!c->gameObject().IsDestroyed()) return c;
    return nullptr;
}
} // namespace

void SleepBedCanvas::Start() {
    engine::Ref<SleepBedCanvas> self(this);
    if (engine::Button* button = SleepButton.Get())
        button->onClick.AddListener([self] {
            if (self) self->SleepInBed();
        });
}

void SleepBedCanvas::GetPerson() {
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    // Both fields are overwritten on each call, so a missing manager or player clears them instead
    // of leaving an earlier sleeper in place.
    player = players ? players->GetPlayer("1") : nullptr;
    personMovement = player ? player->gameObject().GetComponentInChildren<PersonMovement>() : nullptr;
}

void SleepBedCanvas::SleepInBed() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    GetPerson();
    PersonMovement* person = personMovement.Get();
    // Stops before anything but the lookup fields has changed: the pop-up stays and can be tapped
    // again.
    if (!person) return;
    person->SetSleepInBed();
    person->SetEnabled(false);
    // Searched only now because the door pop-up is rebuilt while the sleeper pushes; one
    // remembered from earlier could already be destroyed.
    openDoorCanvas = FirstLive<OpenDoorCanvas>();
    if (OpenDoorCanvas* door = openDoorCanvas.Get()) door->CloseDoor();
    variableJoystick = FirstLive<engine::Joystick>();
    if (engine::Joystick* stick = variableJoystick.Get()) stick->gameObject().SetActive(false);
    // Kept last, since this is the object that owns the component whose fields the steps above
    // use.
    engine::Destroy(&gameObject());
}

void SleepBedCanvas::Inspect(engine::Inspector& in) {
    engine::Publish(in, "SleepButton", SleepButton);
    engine::Publish(in, "player", player);
    engine::Publish(in, "personMovement", personMovement);
    engine::Publish(in, "openDoorCanvas", openDoorCanvas);
    engine::Publish(in, "variableJoystick", variableJoystick);
    engine::PublishAction(in, "SleepInBed", [this] { SleepInBed(); });
}
