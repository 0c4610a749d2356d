#pragma once
// Input state of the running context, filled before each frame by the platform layer (SDL events)
// or by the scenario runner, read during the frame, and cleared of its per-frame edges at the end of
// the frame.
//
// Pointer positions are canvas coordinates: the 720 x 1280 reference canvas, origin at the top-left
// corner, x to the right, y downwards, whatever the window size.
#include "engine/core/Math.hpp"

namespace engine {

class Input {
public:
    // Primary pointer (mouse or first touch).
    Vec2 pointerPosition;
    bool pointerHeld = false;
    bool pointerPressedThisFrame = false;
    bool pointerReleasedThisFrame = false;
    Vec2 pointerPressPosition; // where the current (or last) press began

    // Joystick axes from the keyboard (arrows, WASD) or a gamepad, each in [-1, 1].
    Vec2 keyAxis;
    // Scenario override of the on-screen joystick's output; used while `joystickOverrideActive`.
    bool joystickOverrideActive = false;
    Vec2 joystickOverride;

    // "Back" this frame: Escape, a phone's back button (SDL's AC_BACK), a gamepad's B or Back, or
    // the scenario runner. The EventSystem hands it to the scene's BackHandlers.
    bool backPressedThisFrame = false;

    void PointerDown(Vec2 p) {
        pointerPosition = p;
        pointerPressPosition = p;
        if (!pointerHeld) pointerPressedThisFrame = true;
        pointerHeld = true;
    }
    void PointerMove(Vec2 p) { pointerPosition = p; }
    void PointerUp(Vec2 p) {
        pointerPosition = p;
        if (pointerHeld) pointerReleasedThisFrame = true;
        pointerHeld = false;
    }
    void PressBack() { backPressedThisFrame = true; }
    // Called by the frame loop after the frame.
    void EndFrame() {
        pointerPressedThisFrame = false;
        pointerReleasedThisFrame = false;
        backPressedThisFrame = false;
    }
};

} // namespace engine
