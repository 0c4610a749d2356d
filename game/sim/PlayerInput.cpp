/*
 * Turns joystick positions, taps and drags into engine input, frame by frame. Tap, TapAt and Drag
 * only queue pointer steps; Apply, called once per frame, feeds the steps that are due through
 * Feed, which also records them when recording is on. The joystick bypasses the queue: its latest
 * state is kept and sent at the next Apply. After Replay, recorded events take the place of both.
 */
#include "game/sim/PlayerInput.hpp"

#include <algorithm>

#include "engine/automation/PlatformProbe.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"

namespace sim {

const char* InputKindName(InputEvent::Kind kind) {
    switch (kind) {
    case InputEvent::Kind::Joystick:
        return "joystick";
    case InputEvent::Kind::JoystickRelease:
        return "joystickRelease";
    case InputEvent::Kind::PointerDown:
        return "pointerDown";
    case InputEvent::Kind::PointerMove:
        return "pointerMove";
    case InputEvent::Kind::PointerUp:
        return "pointerUp";
    }
    return "?";
}

void PlayerInput::Queue(InputEvent::Kind kind, engine::Vec2 value, std::string target, int afterFrames) {
    m_pending.push_back({kind, value, std::move(target), afterFrames});
}

void PlayerInput::Joystick(engine::Vec2 axes) {
    axes.x = std::clamp(axes.x, -1.0f, 1.0f);
    axes.y = std::clamp(axes.y, -1.0f, 1.0f);
    // Holding the same axes again is neither counted nor fed. The held flag matters for (0, 0),
    // which must still count as a change after a release, when m_stick is also zero.
    if (m_joystickHeld && axes.x == m_stick.x && axes.y == m_stick.y) return;
    m_stick = axes;
    m_joystickHeld = true;
    m_stickChanged = true;
    ++m_count;
}

void PlayerInput::ReleaseJoystick() {
    if (!m_joystickHeld) return;
    m_stick = {};
    m_joystickHeld = false;
    m_stickChanged = true;
    ++m_count;
}

bool PlayerInput::Tap(const Control& control) {
    engine::GameObject* go = control.object.Get();
    if (!go || Busy()) return false;
    const std::optional<engine::Vec2> point = engine::automation::PlatformProbe::TapPointOf(*go);
    if (!point) return false;
    return TapAt(*point, go->Path());
}

bool PlayerInput::TapAt(engine::Vec2 point, const std::string& target) {
    if (Busy()) return false;
    // If Apply feeds the move and the press at frame 10, the release waits out that call and goes
    // out at frame 11.
    Queue(InputEvent::Kind::PointerMove, point, target, 0);
    Queue(InputEvent::Kind::PointerDown, point, target, 0);
    Queue(InputEvent::Kind::PointerUp, point, target, 1);
    ++m_count;
    return true;
}

bool PlayerInput::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    if (Busy()) return false;
    frames = std::max(1, frames);
    Queue(InputEvent::Kind::PointerMove, from, {}, 0);
    Queue(InputEvent::Kind::PointerDown, from, {}, 0);
    for (int i = 1; i <= frames; ++i) {
        // With frames = 4, t is 0.25, 0.5, 0.75 and 1, so the last move ends at `to`. Pressed at
        // frame 10, the pointer moves at 11 to 14 and is released at 15.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Queue(InputEvent::Kind::PointerMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, {},
              1);
    }
    Queue(InputEvent::Kind::PointerUp, to, {}, 1);
    ++m_count;
    return true;
}

void PlayerInput::Feed(const InputEvent& e, engine::Input& input) {
    switch (e.kind) {
    case InputEvent::Kind::Joystick:
        input.joystickOverrideActive = true;
        input.joystickOverride = e.value;
        break;
    case InputEvent::Kind::JoystickRelease:
        input.joystickOverrideActive = false;
        input.joystickOverride = {};
        break;
    case InputEvent::Kind::PointerDown:
        input.PointerDown(e.value);
        break;
    case InputEvent::Kind::PointerMove:
        input.PointerMove(e.value);
        break;
    case InputEvent::Kind::PointerUp:
        input.PointerUp(e.value);
        break;
    }
    if (m_recording) m_record.push_back(e);
}

void PlayerInput::Apply(uint64_t frame, engine::Input& input) {
    if (m_replaying) {
        // Events must be in rising frame order, since the scan stops at the first one still ahead.
        // An overdue event is fed now and recorded under the current frame.
        while (m_replayNext < m_replay.size() && m_replay[m_replayNext].frame <= frame) {
            InputEvent e = m_replay[m_replayNext++];
            e.frame = frame;
            Feed(e, input);
        }
        return;
    }
    // Several stick changes since the last call become one event with the final state, though
    // m_count has counted each.
    if (m_stickChanged) {
        m_stickChanged = false;
        Feed({frame,
              m_joystickHeld ? InputEvent::Kind::Joystick : InputEvent::Kind::JoystickRelease,
              m_stick,
              {}},
             input);
    }
    while (!m_pending.empty()) {
        Pending& p = m_pending.front();
        if (p.afterFrames > 0) {
            // The wait is counted down in the queued entry itself, and everything behind it waits
            // too.
            --p.afterFrames;
            return;
        }
        Feed({frame, p.kind, p.value, std::move(p.target)}, input);
        m_pending.pop_front();
    }
}

void PlayerInput::Replay(std::vector<InputEvent> events) {
    m_replay = std::move(events);
    m_replayNext = 0;
    m_replaying = true;
    m_pending.clear();
}

} // namespace sim
