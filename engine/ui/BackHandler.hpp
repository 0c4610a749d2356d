#pragma once
// The "back" input as an event: a component that implements BackHandler is offered each back press
// (Escape, a phone's back button, a gamepad's B; Input::backPressedThisFrame) by the scene's current
// EventSystem, during its Update, whatever the time scale. Active, enabled handlers are offered the
// press one at a time, the last in the scene's depth-first order first (the object built last, which
// a scene builds over the others); the first that returns true has handled it and the rest are not
// asked. A press nobody handles does nothing.
namespace engine {

class BackHandler {
public:
    virtual ~BackHandler() = default;
    // Whether this handler used the press.
    virtual bool OnBack() = 0;
};

} // namespace engine
