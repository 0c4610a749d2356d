#pragma once
// One timer of the HUD (the door service, the income doubler, the awake skill, the ghost's three
// skills): the scaled seconds left, kept in a float that its owner publishes and that scenarios
// read and write, -1 meaning idle. A Countdown reads that float as a state and steps it; it owns
// nothing, so the published value stays the only truth. An effect inside a cooldown is two of them
// (the effect's time left and the cooldown's), stepped by the owner in its own order.
//
//   Idle     -1: never started, or ended and cleared
//   Running  above 0
//   Over     0 or below, but not -1: it ran out (or was written so) and nobody cleared it yet
//
// Tick counts scaled frame time down and says whether the timer has just ended (is now 0 or
// below); clearing it to idle is the owner's step, taken in the same frame or not as its machine
// says.
namespace hud {

class Countdown {
public:
    static constexpr float kIdle = -1;
    enum class State { Idle, Running, Over };
    enum class Step { StillRunning, JustEnded };

    explicit Countdown(float& secondsLeft) : m_left(&secondsLeft) {}

    static State StateOf(float secondsLeft) {
        if (secondsLeft == kIdle) return State::Idle;
        return secondsLeft > 0 ? State::Running : State::Over;
    }
    State state() const { return StateOf(*m_left); }
    bool IsIdle() const { return state() == State::Idle; }
    bool IsRunning() const { return state() == State::Running; }
    // 0 or more: running, or exactly at its end and not yet stepped past it (the awake effect counts
    // such a timer as still running).
    bool HasTimeLeft() const { return *m_left >= 0; }
    float Left() const { return *m_left; }

    void Start(float seconds) { *m_left = seconds; }
    void Clear() { *m_left = kIdle; }
    // Subtracts `dt` (scaled seconds, 0 while paused) whatever the state.
    Step Tick(float dt) {
        *m_left -= dt;
        return *m_left <= 0 ? Step::JustEnded : Step::StillRunning;
    }

private:
    float* m_left;
};

} // namespace hud
