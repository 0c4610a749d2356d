#pragma once
// The hands of the player of a simulated match: the on-screen joystick and the pointer. Taps land
// at the centre of a button through the pointer, exactly as the scenario runner taps: the pointer
// goes down before one frame and up before the next. A gesture in progress keeps the strategy
// waiting (the match driver does not ask it again until the pointer is up).
//
// Every input is recorded with the frame it applies to (InputEvent); replaying the record into a
// fresh match with the same seed plays the same match, which is how the tests show that a
// strategy changes the game through these inputs only.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/sim/PlayerView.hpp"

namespace engine {
class Input;
}

namespace sim {

struct InputEvent {
    enum class Kind { Joystick, JoystickRelease, PointerDown, PointerMove, PointerUp };
    uint64_t frame = 0; // the input applies before this frame (frames counted from 1)
    Kind kind = Kind::Joystick;
    engine::Vec2 value; // joystick axes, or the pointer's canvas point
    std::string target; // the tapped control's path (informative; replay uses the point)
};

const char* InputKindName(InputEvent::Kind kind);

class PlayerInput {
public:
    // Holds the joystick at `axes` (each in [-1, 1]) from the next frame on, until changed. The
    // joystick is not a gesture: it never makes the input busy.
    void Joystick(engine::Vec2 axes);
    void ReleaseJoystick();
    bool JoystickHeld() const { return m_joystickHeld; }

    // A tap on `control`: false (and nothing queued) when a tap could not reach it now, or while
    // another gesture is under way.
    bool Tap(const Control& control);
    // A tap at a canvas point (720 x 1280, origin top-left), whatever is there.
    bool TapAt(engine::Vec2 point, const std::string& target = {});
    // A drag from `from` to `to` over `frames` frames of movement (at least 1), then release.
    bool Drag(engine::Vec2 from, engine::Vec2 to, int frames);

    // A pointer gesture is queued or under way.
    bool Busy() const { return !m_pending.empty(); }

    // Driver side. Feeds what is due before frame `frame` into `input` and records it.
    void Apply(uint64_t frame, engine::Input& input);
    // Replays recorded events: each is applied before its own frame.
    void Replay(std::vector<InputEvent> events);
    const std::vector<InputEvent>& Record() const { return m_record; }
    void SetRecording(bool on) { m_recording = on; }
    // Inputs made so far (taps count once, drags once, joystick changes each).
    uint64_t Count() const { return m_count; }

private:
    struct Pending {
        InputEvent::Kind kind;
        engine::Vec2 value;
        std::string target;
        int afterFrames; // frames to wait after the previous pending event
    };
    void Queue(InputEvent::Kind kind, engine::Vec2 value, std::string target, int afterFrames);
    void Feed(const InputEvent& e, engine::Input& input);

    std::deque<Pending> m_pending;
    std::vector<InputEvent> m_replay;
    size_t m_replayNext = 0;
    bool m_replaying = false;
    engine::Vec2 m_stick;
    bool m_joystickHeld = false;
    bool m_stickChanged = false;
    bool m_recording = false;
    uint64_t m_count = 0;
    std::vector<InputEvent> m_record;
};

} // namespace sim
