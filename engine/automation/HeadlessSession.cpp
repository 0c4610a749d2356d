/*
 * Builds a private engine context, feeds it frames of a chosen length and tears it down again.
 * Construction runs in a fixed order: folder, engine, scope, clock, preferences, and the hooks
 * last, because they register scenes in and configure a context that must already be set up.
 * Advance repeats Frame, and Frame sets the two stop flags that Advance reads before it asks for
 * another frame.
 */
#include "engine/automation/HeadlessSession.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/PlayClock.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine::automation {

namespace {

std::string MakeTemporaryFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "somnivore-session-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable buffer that
    // ends in a null character.
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return std::string();
    return std::string(buf.data());
}

} // namespace

HeadlessSession::HeadlessSession(ScenarioHooks& hooks, SessionOptions options)
    : m_options(std::move(options)) {
    m_dataDirectory = MakeTemporaryFolder();
    ContextOptions co;
    co.seed = m_options.seed;
    co.journal = true;
    m_engine = std::make_unique<Engine>(co);
    Context& c = m_engine->context();
    m_scope = std::make_unique<Context::Scope>(c);
    c.Clock().SetManual(m_options.clock);
    if (m_dataDirectory.empty()) {
        // Still never the user's store: keep the values in memory only.
        Log::Warn("cannot create a temporary folder; the preference store of this run lives in memory");
        c.SetPrefs(Prefs::InMemory());
    } else {
        c.SetPrefs(std::make_unique<Prefs>(m_dataDirectory + "/prefs"));
    }
    // The seeds are stored before the hooks run, so scene registration and configuration already
    // find them.
    for (const auto& [key, value] : m_options.prefs)
        c.PrefsStore().SetInt(key, value);
    m_options.setup.dataDirectory = m_dataDirectory;
    hooks.RegisterScenes(c);
    hooks.Configure(c, m_options.setup);
}

HeadlessSession::~HeadlessSession() {
    for (auto it = m_closeHooks.rbegin(); it != m_closeHooks.rend(); ++it)
        (*it)();
    // The context binds itself while it is destroyed; the prefs folder goes after it.
    m_scope.reset();
    m_engine.reset();
    if (!m_dataDirectory.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDirectory, ec);
    }
}

bool HeadlessSession::LoadScene(int buildIndex) {
    SceneManager& scenes = context().Scenes();
    if (!scenes.HasScene(buildIndex)) return false;
    scenes.LoadSceneNow(buildIndex);
    return true;
}

void HeadlessSession::Frame(double dt) {
    // Any negative value selects the frame step; zero is kept and runs a frame in which no time
    // passes.
    if (dt < 0) dt = m_options.frameStep;
    context().Clock().Advance(dt);
    m_engine->Frame(dt);
    ++m_frames;
    // Both flags stay set once raised, and the frame that raises them has already run in full.
    if (m_presenter && !m_presenter()) m_stopRequested = true;
    if (m_deadline && std::chrono::steady_clock::now() >= *m_deadline) m_timedOut = true;
}

void HeadlessSession::SetWallClockLimit(double seconds) {
    m_deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds));
}

void HeadlessSession::Advance(double seconds) {
    double done = 0;
    // The small tolerance absorbs rounding in the running sum, which could otherwise add a sliver
    // of a frame at the end. With a step of 0.25, advancing 0.6 seconds runs frames of 0.25, 0.25
    // and about 0.1.
    while (done + 1e-9 < seconds && !StopRequested()) {
        double dt = std::min(m_options.frameStep, seconds - done);
        Frame(dt);
        done += dt;
    }
}

} // namespace engine::automation
