/*
 * Drives a session with weighted random actions and stops early on a logged error or a stall. Run
 * repeats Act, which picks an action, notes it and sets the input, then plays it through Frames.
 * Frames is where the budget is spent, scene changes are noticed and both checks run, so every
 * frame is checked even in the middle of an action. The checks write their findings into the
 * report, and those findings are what Stopped reads.
 */
#include "engine/automation/Monkey.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/automation/HeadlessSession.hpp"
#include "engine/automation/ObjectPath.hpp"
#include "engine/automation/PlatformProbe.hpp"
#include "engine/automation/SceneDump.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"

namespace engine::automation {

namespace {
constexpr double kCanvasWidth = 720, kCanvasHeight = 1280;
constexpr size_t kRecentActions = 12;
} // namespace

// The bytes are taken as unsigned, so characters above 127 hash alike whether or not plain char is
// signed.
std::string HashText(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen digits and the terminating null.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

Monkey::Monkey(HeadlessSession& session, uint64_t seed) : m_session(session), m_rng(seed) {}

MonkeyReport Monkey::Run(uint64_t frames) {
    // The report and the progress state start afresh, but the generator does not: a second Run on
    // the same monkey continues the random sequence.
    m_report = {};
    m_recent.clear();
    m_budget = frames;
    m_lastScene = m_session.context().Scenes().CurrentBuildIndex();
    m_progressFrame = 0;
    m_seen.clear();
    // Errors logged before the first frame, for example while the scene loaded, end the run here
    // with error frame 0.
    CheckLog();
    while (m_budget > 0 && !Stopped() && !m_session.StopRequested())
        Act(m_budget);
    Context& c = m_session.context();
    m_report.scene = c.Scenes().CurrentBuildIndex();
    m_report.timeScale = c.Time().timeScale;
    m_report.lastActions.assign(m_recent.begin(), m_recent.end());
    // Invalid UTF-8 in the scene is replaced rather than thrown as an exception, so the dump can
    // be hashed whatever text it holds.
    std::string state =
        SceneDump::DumpScene(c.Scenes().Current()).dump(-1, ' ', false, Json::error_handler_t::replace);
    // The session's temporary folder is the one thing that differs between two runs of one seed.
    const std::string& folder = m_session.DataDirectory();
    if (!folder.empty())
        for (size_t at = state.find(folder); at != std::string::npos; at = state.find(folder, at))
            state.replace(at, folder.size(), "<data>");
    m_report.hash =
        HashText(state + "|" + std::to_string(m_report.scene) + "|" + std::to_string(m_report.frames));
    return m_report;
}

void Monkey::Note(const std::string& kind, const std::string& detail) {
    ++m_report.actions[kind];
    // The number is the count of frames already played when the action starts, so the first action
    // is at frame 0.
    m_recent.push_back("frame " + std::to_string(m_report.frames) + ": " + kind +
                       (detail.empty() ? "" : " " + detail));
    if (m_trace) m_trace(m_recent.back());
    if (m_recent.size() > kRecentActions) m_recent.pop_front();
}

void Monkey::Frames(uint64_t count) {
    // The conditions are tested before each frame, so an action is cut short once the budget is
    // spent or a check has stopped the run. Act then still carries on to release the pointer or
    // the joystick, and its further calls here play nothing.
    for (uint64_t i = 0; i < count && m_budget > 0 && !Stopped(); ++i) {
        m_session.Frame();
        --m_budget;
        ++m_report.frames;
        const int scene = m_session.context().Scenes().CurrentBuildIndex();
        if (scene != m_lastScene) {
            ++m_report.sceneChanges;
            m_lastScene = scene;
            m_progressFrame = m_report.frames;
            m_seen.clear();
        }
        CheckLog();
        CheckProgress();
    }
}

std::vector<GameObject*> Monkey::Tappable() const {
    std::vector<GameObject*> tappable;
    m_session.context().Scenes().Current().ForEachObject(
        [&](GameObject& go) {
            if (go.GetComponent<Button>() && !Avoided(go) && PlatformProbe::LocateTap(go).ok)
                tappable.push_back(&go);
        },
        false);
    return tappable;
}

// Measures how long the game has stood still and sets the stuck text at the bound. With the
// default 18000 frames and the last progress at frame 1000, looks happen at frames 1030, 1060 and
// so on; if none finds a new button, the run stops at frame 19000.
void Monkey::CheckProgress() {
    if (m_session.context().Time().timeScale > 0) {
        m_progressFrame = m_report.frames;
        m_seen.clear(); // the next pause looks afresh
        return;
    }
    if (m_stallFrames == 0) return;
    const uint64_t still = m_report.frames - m_progressFrame;
    // Finding the tappable buttons walks the scene, so it is done at intervals, and also at the
    // bound itself when that is not a multiple of the interval.
    if (still % kStuckLookFrames != 0 && still < m_stallFrames) return;
    bool grew = false;
    // The insert stands left of the "or" so that it runs for each button; the other way round,
    // paths after the first new one would not be recorded.
    for (GameObject* go : Tappable())
        grew = m_seen.insert(PathOf(go)).second || grew;
    if (grew) {
        m_progressFrame = m_report.frames;
        return;
    }
    if (still < m_stallFrames) return;
    constexpr size_t kNamed = 12;
    std::string buttons;
    size_t named = 0;
    for (const std::string& path : m_seen)
        if (named++ < kNamed) buttons += (buttons.empty() ? "" : ", ") + path;
    if (m_seen.size() > kNamed) buttons += " and " + std::to_string(m_seen.size() - kNamed) + " more";
    m_report.stuck = "no progress for " + std::to_string(still) + " frames (since frame " +
                     std::to_string(m_progressFrame) + "): scene " +
                     std::to_string(m_session.context().Scenes().CurrentBuildIndex()) +
                     " paused at time scale 0, no scene change, and no button tappable that had not been: " +
                     (buttons.empty() ? "none" : buttons);
    m_report.stuckFrame = m_report.frames;
    m_report.stuckSince = m_progressFrame;
}

// Keeps the first error only. Entries are cleared after being read, so each line is examined once
// and gets the number of the frame after which it was found.
bool Monkey::CheckLog() {
    LogJournal& journal = m_session.context().Journal();
    for (const LogEntry& line : journal.Entries()) {
        if (line.level == LogLevel::Error && m_report.error.empty()) {
            m_report.error = line.text;
            m_report.errorFrame = m_report.frames;
        }
    }
    journal.Clear();
    return m_report.error.empty();
}

bool Monkey::Avoided(const GameObject& go) const {
    if (m_avoid.empty()) return false;
    const std::string path = PathOf(&go);
    // The match must end at a path segment: avoiding "Canvas/Exit" covers "Canvas/Exit/ok" but not
    // "Canvas/ExitBox".
    for (const std::string& a : m_avoid)
        if (path.compare(0, a.size(), a) == 0 && (path.size() == a.size() || path[a.size()] == '/'))
            return true;
    return false;
}

void Monkey::Act(uint64_t framesLeft) {
    Context& c = m_session.context();
    Input& in = c.InputState();
    // Of 100 rolls, 45 choose a button tap, 7 a random point, 18 the joystick, 10 a drag, 4 the
    // back key and 16 a wait. The order and number of draws decide all later actions, so changing
    // either makes a seed play differently.
    const uint64_t roll = Below(100);
    if (roll < 45) {
        // A tap on a button a player could tap now.
        const std::vector<GameObject*> tappable = Tappable();
        // With nothing to tap, the roll is below 45 and so falls into the random point branch
        // underneath.
        if (!tappable.empty()) {
            GameObject* go = tappable[Below(tappable.size())];
            const Vec2 p = PlatformProbe::LocateTap(*go).point;
            // The path is noted before any frame runs, since the tap may destroy the object.
            Note("tap", PathOf(go));
            in.PointerMove(p);
            in.PointerDown(p);
            // A frame between press and release lets the game see the pointer held down.
            Frames(1);
            in.PointerUp(p);
            Frames(1 + Below(30));
            return;
        }
    }
    if (roll < 52) {
        // Braced initialisers are evaluated left to right, so x is drawn before y and the sequence
        // stays repeatable.
        const Vec2 p{static_cast<float>(Unit() * kCanvasWidth), static_cast<float>(Unit() * kCanvasHeight)};
        Note("tapPoint", "(" + std::to_string(static_cast<int>(p.x)) + ", " +
                             std::to_string(static_cast<int>(p.y)) + ")");
        in.PointerMove(p);
        in.PointerDown(p);
        Frames(1 + Below(3));
        in.PointerUp(p);
        Frames(1);
    } else if (roll < 70) {
        const double angle = Unit() * 6.283185307179586;
        // The push is between 0.2 and 1 of full strength, so it is never close to zero.
        const double strength = 0.2 + 0.8 * Unit();
        const Vec2 axis{static_cast<float>(std::cos(angle) * strength),
                        static_cast<float>(std::sin(angle) * strength)};
        const uint64_t frames = 10 + Below(110);
        Note("joystick", "(" + std::to_string(axis.x) + ", " + std::to_string(axis.y) + ") for " +
                             std::to_string(frames));
        in.joystickOverrideActive = true;
        in.joystickOverride = axis;
        Frames(frames);
        // The override must be taken back here, or it would go on steering during later actions.
        in.joystickOverrideActive = false;
        in.joystickOverride = {};
    } else if (roll < 80) {
        Vec2 p{static_cast<float>(Unit() * kCanvasWidth), static_cast<float>(Unit() * kCanvasHeight)};
        const Vec2 to{static_cast<float>(Unit() * kCanvasWidth), static_cast<float>(Unit() * kCanvasHeight)};
        const uint64_t steps = 5 + Below(25);
        Note("drag", std::to_string(steps) + " steps");
        in.PointerMove(p);
        in.PointerDown(p);
        Frames(1);
        for (uint64_t i = 1; i <= steps; ++i) {
            // The fraction ends at exactly 1, so the last move lands on the target before the
            // release there.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            in.PointerMove({p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t});
            Frames(1);
        }
        in.PointerUp(to);
        Frames(1);
    } else if (roll < 84) {
        Note("back", "");
        in.backPressedThisFrame = true;
        Frames(1 + Below(10));
    } else {
        // A wait lasts at most 300 frames and never more than remain: with 40 left it is 1 to 40.
        const uint64_t frames = 1 + Below(std::min<uint64_t>(framesLeft, 300));
        Note("wait", std::to_string(frames));
        Frames(frames);
    }
}

} // namespace engine::automation
