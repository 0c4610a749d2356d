/*
 * Turns raw window events into pointer calls and a direction axis on Input. Pointer events pass
 * through the ownership state, then through the point-to-canvas mapping, so SetGeometry has to
 * follow the window's size for positions to land right. Keys and the stick are stored first and
 * then merged by UpdateAxis.
 */
#include "engine/render/WindowInput.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Sizes below 1, as a minimised window may report, become 1, so WindowToCanvas never divides by
// zero.
void WindowInput::SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    m_windowW = std::max(1, windowWidth);
    m_windowH = std::max(1, windowHeight);
    m_pixelW = std::max(1, pixelWidth);
    m_pixelH = std::max(1, pixelHeight);
    m_viewport = CanvasViewport::Fit(m_pixelW, m_pixelH);
}

Vec2 WindowInput::WindowToCanvas(Vec2 p) const {
    // With 800 points shown on 1600 pixels, x = 100 becomes pixel 200 before the letterbox is
    // undone.
    Vec2 pixels{p.x * m_pixelW / m_windowW, p.y * m_pixelH / m_windowH};
    return m_viewport.ToCanvas(pixels);
}

void WindowInput::MouseButton(Input& in, Vec2 windowPoint, bool down, bool fromTouch) {
    if (fromTouch) return;
    const Vec2 c = WindowToCanvas(windowPoint);
    if (down) {
        if (m_owner != Owner::None) return;
        m_owner = Owner::Mouse;
        in.PointerDown(c);
    } else if (m_owner == Owner::Mouse) {
        m_owner = Owner::None;
        in.PointerUp(c);
    }
}

void WindowInput::MouseMotion(Input& in, Vec2 windowPoint, bool fromTouch) {
    if (fromTouch || m_owner == Owner::Finger) return;
    in.PointerMove(WindowToCanvas(windowPoint));
}

void WindowInput::FingerDown(Input& in, int64_t finger, Vec2 n) {
    if (m_owner != Owner::None) return;
    m_owner = Owner::Finger;
    m_finger = finger;
    // Touches are scaled up to window points first, so they share the mouse's mapping.
    in.PointerDown(WindowToCanvas({n.x * m_windowW, n.y * m_windowH}));
}

void WindowInput::FingerMotion(Input& in, int64_t finger, Vec2 n) {
    if (m_owner != Owner::Finger || finger != m_finger) return;
    in.PointerMove(WindowToCanvas({n.x * m_windowW, n.y * m_windowH}));
}

void WindowInput::FingerUp(Input& in, int64_t finger, Vec2 n) {
    if (m_owner != Owner::Finger || finger != m_finger) return;
    m_owner = Owner::None;
    in.PointerUp(WindowToCanvas({n.x * m_windowW, n.y * m_windowH}));
}

void WindowInput::DirectionKey(Input& in, Direction d, int key, bool down) {
    auto entry = std::make_pair(static_cast<int>(d), key);
    if (down)
        m_heldKeys.insert(entry);
    else
        m_heldKeys.erase(entry);
    UpdateAxis(in);
}

void WindowInput::Stick(Input& in, float x, float y) {
    // The sign of y flips here, from the gamepad's down-positive to keyAxis' up-positive.
    m_stick = {std::clamp(x, -1.0f, 1.0f), std::clamp(-y, -1.0f, 1.0f)};
    UpdateAxis(in);
}

void WindowInput::ReleaseAll(Input& in) {
    m_heldKeys.clear();
    m_stick = {};
    UpdateAxis(in);
}

void WindowInput::UpdateAxis(Input& in) {
    auto held = [&](Direction d) {
        // Pairs sort by direction first, so the lowest possible key finds the first entry of d, if
        // there is one.
        auto it = m_heldKeys.lower_bound({static_cast<int>(d), INT32_MIN});
        return it != m_heldKeys.end() && it->first == static_cast<int>(d);
    };
    Vec2 keys{(held(Direction::Right) ? 1.0f : 0.0f) - (held(Direction::Left) ? 1.0f : 0.0f),
              (held(Direction::Up) ? 1.0f : 0.0f) - (held(Direction::Down) ? 1.0f : 0.0f)};
    Vec2 stick = m_stick.Length() > kStickDeadZone ? m_stick : Vec2{};
    // Opposite keys cancel to 0, and a tie in strength goes to the keys.
    in.keyAxis = {std::abs(stick.x) > std::abs(keys.x) ? stick.x : keys.x,
                  std::abs(stick.y) > std::abs(keys.y) ? stick.y : keys.y};
}

} // namespace engine
