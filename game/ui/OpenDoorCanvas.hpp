#pragma once
// The door pop-up: an open and a close button over the door the user's sleeper walked into. The
// pop-up is made as a child of the door (its collider's object), so the door's view is found above
// it. It starts showing the open button; opening shows the close button; closing destroys the
// pop-up.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
}
class KYRDoorItemView;

class OpenDoorCanvas : public engine::Component {
public:
    ENGINE_COMPONENT(OpenDoorCanvas, engine::Component)

    engine::Ref<engine::Button> openDoorButton;  // set in the template
    engine::Ref<engine::Button> closeDoorButton; // set in the template

    // First frame: the close button hidden, the open one shown; binds OpenDoor and CloseDoor.
    void Start() override;
    // Click sound; swaps to the close button; slides the door open; door sound.
    void OpenDoor();
    // Click sound; slides the door closed; destroys the pop-up (end of frame); door sound.
    void CloseDoor();

    // The door's view: above the pop-up, or, when the door's collider sits on the slot rather than
    // on its view, the door view inside the nearest slot above. nullptr when there is none.
    KYRDoorItemView* DoorView() const;

    void Inspect(engine::Inspector& in) override;
};
