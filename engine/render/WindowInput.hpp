#pragma once
// Translates a window's pointer, touch, key and gamepad events into the context's Input, free of
// SDL so that the rules can be tested without a display:
// - Mouse (left button) and touch drive the one primary pointer. The first finger down becomes the
//   pointer until it lifts; other fingers are ignored. Mouse events that the platform synthesises
//   from touches (`fromTouch`) are dropped, so a tap is handled once. While one kind holds the
//   pointer, presses of the other kind are ignored.
// - Positions arrive in window points and are mapped to canvas coordinates through the letterboxed
//   canvas (CanvasViewport) of the window's drawable, which may have more pixels than points
//   (high-DPI).
// - Direction keys (arrows, WASD, gamepad d-pad) and the gamepad's left stick make `keyAxis`:
//   x right positive, y up positive, each in [-1, 1]; the stick (past its dead zone) wins over keys
//   on each axis where it is stronger.
// - Back (Escape, a phone's back button — SDL's AC_BACK —, the gamepad's B/back) sets
//   `backPressedThisFrame`.
#include <cstdint>
#include <set>

#include "engine/core/Input.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/CanvasViewport.hpp"

namespace engine {

enum class Direction : uint8_t { Left, Right, Up, Down };

class WindowInput {
public:
    static constexpr float kStickDeadZone = 0.25f;

    // Window size in points and its drawable size in pixels.
    void SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    Vec2 WindowToCanvas(Vec2 windowPoint) const;

    void MouseButton(Input& in, Vec2 windowPoint, bool down, bool fromTouch);
    void MouseMotion(Input& in, Vec2 windowPoint, bool fromTouch);
    // `normalized` is the touch position in 0..1 of the window.
    void FingerDown(Input& in, int64_t finger, Vec2 normalized);
    void FingerMotion(Input& in, int64_t finger, Vec2 normalized);
    void FingerUp(Input& in, int64_t finger, Vec2 normalized);
    // A direction key went down or up; `key` tells physical keys apart (W and Up both held).
    void DirectionKey(Input& in, Direction d, int key, bool down);
    // The gamepad's left stick, each axis in [-1, 1] (y down positive, as gamepads report it).
    void Stick(Input& in, float x, float y);
    void Back(Input& in) { in.backPressedThisFrame = true; }
    // Forgets every held key and the stick (focus lost: releases may never arrive).
    void ReleaseAll(Input& in);

private:
    void UpdateAxis(Input& in);
    enum class Owner : uint8_t { None, Mouse, Finger };
    Owner m_owner = Owner::None;
    int64_t m_finger = 0;
    int m_windowW = 1, m_windowH = 1, m_pixelW = 1, m_pixelH = 1;
    CanvasViewport m_viewport;
    std::set<std::pair<int, int>> m_heldKeys; // (direction, key)
    Vec2 m_stick;
};

} // namespace engine
