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
//
// So does a game that makes no progress: a frame makes progress when the game clock runs (time
// scale above 0), when the scene changes, or when a button becomes tappable that was not tappable
// at any look since the clock stopped (looked at every kStuckLookFrames frames while it stands
// still; a scrolled list that shows its entries in turn shows nothing new once all have been seen).
// A run of StallFrames() frames without progress is a stuck game: paused behind something that
// never goes away, however its buttons are tapped. A long wave, an offer or a menu over a running
// match is never stuck; a paused one that the monkey left by resuming is not either.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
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
    int scene = -1;          // build index at the end
    float timeScale = 1;     // the time scale at the end (0: the game was left paused)
    std::string error;       // the first error line, empty when none
    uint64_t errorFrame = 0; // frame of that line
    // Set when the game made no progress for the stall bound: what was stuck (the scene, the time
    // scale and the buttons that stayed tappable) and the frame it was found at.
    std::string stuck;
    uint64_t stuckFrame = 0;
    uint64_t stuckSince = 0;              // the last frame that made progress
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
    // Frames without progress that make the game stuck (0: never). By default five minutes at 60
    // frames a second.
    void SetStallFrames(uint64_t frames) { m_stallFrames = frames; }
    uint64_t StallFrames() const { return m_stallFrames; }

    static constexpr uint64_t kDefaultStallFrames = 18000;
    static constexpr uint64_t kStuckLookFrames = 30;

private:
    void Act(uint64_t framesLeft);
    void Frames(uint64_t count);
    bool CheckLog();
    void CheckProgress();
    // The buttons a player could tap now, in scene order.
    std::vector<GameObject*> Tappable() const;
    bool Stopped() const { return !m_report.error.empty() || !m_report.stuck.empty(); }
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
    uint64_t m_stallFrames = kDefaultStallFrames;
    uint64_t m_progressFrame = 0; // the last frame that made progress
    std::set<std::string> m_seen; // the buttons tappable at some look since the last progress
};

// The hash MonkeyReport gives: FNV-1a 64 of `text`, as 16 hex digits.
std::string HashText(const std::string& text);

} // namespace engine::automation
