#pragma once
// A monkey player for soak runs: plays whatever scene is current with random but seeded input for a
// given number of frames, and watches the log for errors.
//
// Each action is one of: a tap on a button a player could tap right now (any active, interactable
// button that is top-most under its centre, so pause, the exit box, menus and the buttons that load
// scenes all get their turn), a tap on a random canvas point, a push of the joystick in a random
// direction for a while, a pointer drag across the canvas, the back key, or a pause of a few
// frames. The choices come from the monkey's own generator (the game's random numbers are left to
// the game), so two runs with one seed, one frame step and one build play the same frames.
//
// An error line in the log stops the run: Run returns early with the line and the last actions.
// The journal is emptied as the run goes (a long soak would otherwise keep every line).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::automation {

class HeadlessSession;

struct MonkeyReport {
    uint64_t frames = 0;
    std::map<std::string, uint64_t> actions; // by kind: "tap", "tapPoint", "joystick", "drag", "back", "wait"
    uint64_t sceneChanges = 0;
    int scene = -1;                       // build index at the end
    float timeScale = 1;                  // the time scale at the end (0: the game was left paused)
    std::string error;                    // the first error line, empty when none
    uint64_t errorFrame = 0;              // frame of that line
    std::vector<std::string> lastActions; // the actions before it, oldest first
    // FNV-1a of the final scene's state (its dump, with the session's temporary folder named
    // "<data>"), the build index and the frame count, as 16 hex digits.
    std::string hash;
};

class Monkey {
public:
    Monkey(HeadlessSession& session, uint64_t seed);
    // Plays `frames` frames (the last action may end a few frames early, never late).
    MonkeyReport Run(uint64_t frames);
    // Leaves alone the buttons at `path` and below (a screen with no way back would end the soak's
    // variety there).
    void Avoid(std::string path) { m_avoid.push_back(std::move(path)); }
    // Called with a line for every action as it starts ("frame 120: tap Canvas/…").
    void SetTrace(std::function<void(const std::string&)> trace) { m_trace = std::move(trace); }

private:
    void Act(uint64_t framesLeft);
    void Frames(uint64_t count);
    bool CheckLog();
    bool Avoided(const GameObject& go) const;
    uint64_t Below(uint64_t n) { return n ? m_rng() % n : 0; }
    double Unit() { return static_cast<double>(m_rng() >> 11) * 0x1.0p-53; }
    void Note(const std::string& kind, const std::string& detail);

    HeadlessSession& m_session;
    std::mt19937_64 m_rng;
    MonkeyReport m_report;
    std::deque<std::string> m_recent;
    int m_lastScene = -1;
    uint64_t m_budget = 0; // frames this run may still play
    std::function<void(const std::string&)> m_trace;
    std::vector<std::string> m_avoid;
};

// The hash MonkeyReport gives: FNV-1a 64 of `text`, as 16 hex digits.
std::string HashText(const std::string& text);

} // namespace engine::automation
