#pragma once
// The lie-down pop-up over a bed the user's sleeper walked into. Its button puts the user's sleeper
// (the walking component of player "1") into bed, closes the door through the door pop-up if one
// shows, hides the on-screen joystick and removes the pop-up.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class Joystick;
} // namespace engine
class KYRPlayer;
class PersonMovement;
class OpenDoorCanvas;

class SleepBedCanvas : public engine::Component {
public:
    ENGINE_COMPONENT(SleepBedCanvas, engine::Component)

    engine::Ref<engine::Button> SleepButton; // set in the template
    // Found when the button is tapped.
    engine::Ref<KYRPlayer> player;
    engine::Ref<PersonMovement> personMovement;
    engine::Ref<OpenDoorCanvas> openDoorCanvas;
    engine::Ref<engine::Joystick> variableJoystick;

    // First frame: binds SleepInBed to SleepButton.
    void Start() override;
    // The lie-down button. Without a registered player "1" walking below it only the click sounds.
    void SleepInBed();
    // player = the registered player "1"; personMovement = the first walking component below it.
    void GetPerson();

    void Inspect(engine::Inspector& in) override;
};
