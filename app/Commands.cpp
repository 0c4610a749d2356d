#include "app/Commands.hpp"

#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include <unistd.h>

#include "app/GameSetup.hpp"
#include "engine/automation/HeadlessSession.hpp"
#include "engine/automation/SceneDump.hpp"
#include "engine/automation/ScriptCommand.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Window.hpp"

namespace app {

namespace automation = engine::automation;

namespace {

// Says on stderr every error line the game logged in `session` (a data file it could not load,
// above all) and gives the exit status: 1 when there was one, else 0.
int ErrorStatus(const char* command, automation::HeadlessSession& session) {
    size_t errors = 0;
    std::string first;
    for (const engine::LogEntry& e : session.context().Journal().Entries())
        if (e.level >= engine::LogLevel::Error && errors++ == 0) first = e.text;
    if (errors == 0) return 0;
    std::cerr << "somnivore " << command << ": the game reported " << errors
              << " error(s); the first: " << first << "\n";
    return 1;
}

// Whether the build has a scene of build index `scene`; said on stderr when not.
bool KnownScene(const char* command, int scene) {
    GameScenarioHooks hooks;
    automation::HeadlessSession probe(hooks, {});
    if (probe.context().Scenes().HasScene(scene)) return true;
    std::cerr << "somnivore " << command << ": no scene with build index " << scene << "\n";
    return false;
}

// Without a display, `play` shows the game the way a tester would: a demo match played headless by
// a bundled scenario (start from the home screen, pick a character, walk to bed, lie down, build a
// turret, live through the first waves), with its report and a screenshot of the wave in progress.
int PlayDemoMatch(const PlayOptions& o) {
    namespace fs = std::filesystem;
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    const auto script = engine::Resources::Locate("scenarios/first_mode/demo_match.json");
    if (!script) {
        std::cerr << "somnivore play: the demo match scenario is missing from the resources folder\n";
        return 2;
    }
    std::error_code ec;
    fs::path artifacts = fs::temp_directory_path(ec) / ("somnivore-demo-" + std::to_string(::getpid()));
    fs::create_directories(artifacts, ec);
    std::cout << "No display is available, so the window was not opened: playing a demo match headless "
                 "instead (home screen, character, bed, a turret, the first waves).\n";
    GameScenarioHooks hooks;
    automation::ScriptOptions so;
    so.files = {*script};
    so.artifactsDir = artifacts.string();
    int rc = automation::ScriptCommand::Run(so, hooks, std::cout);
    fs::path shot = artifacts / "demo_match.png";
    if (fs::exists(shot, ec)) {
        fs::path to = o.screenshot.empty() ? fs::path("somnivore-demo.png") : fs::path(o.screenshot);
        fs::copy_file(shot, to, fs::copy_options::overwrite_existing, ec);
        if (!ec) std::cout << "Screenshot of the wave in progress: " << to.string() << "\n";
    }
    fs::remove_all(artifacts, ec);
    return rc;
}

} // namespace

int Play(const PlayOptions& o) {
    if (o.headless || !engine::Window::HasDisplay()) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        if (!KnownScene("play", o.scene)) return 2;
        return PlayDemoMatch(o);
    }

    engine::ContextOptions co;
    co.seed = o.seed ? *o.seed : std::random_device{}();
    co.journal = false; // a long play session keeps no journal; the log file has it
    engine::Engine engine(co);
    engine::Context::Scope scope(engine.context());
    std::error_code ec;
    const std::string dataDir = engine::Prefs::DefaultDirectory();
    std::filesystem::create_directories(dataDir, ec);
    engine::Log::OpenFile(dataDir + "/somnivore.log");
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning); // the file keeps the rest
    RegisterScenes(engine.context());
    ConfigurePlay(engine.context());
    if (!engine.context().Scenes().HasScene(o.scene)) {
        std::cerr << "somnivore play: no scene with build index " << o.scene << "\n";
        return 2;
    }
    engine.context().Scenes().LoadSceneNow(o.scene);
    engine::WindowOptions wo;
    wo.maxFrames = o.maxFrames;
    wo.screenshotOnExit = o.screenshot;
    return engine::Window::Run(engine, wo);
}

namespace {

// A window that shows a headless session's frames without taking input (the command drives it), or
// nullptr, said on stderr, when none can open: the command then goes on headless.
std::unique_ptr<engine::Window> OpenWatchWindow(const char* command, const char* title) {
    if (!engine::Window::HasDisplay()) {
        std::cerr << "somnivore " << command << ": no display is available; running headless\n";
        return nullptr;
    }
    engine::WindowOptions wo;
    wo.title = title;
    wo.takeInput = false;
    auto window = std::make_unique<engine::Window>(wo);
    std::string error;
    if (!window->Open(&error)) {
        std::cerr << "somnivore " << command << ": cannot open a window (" << error
                  << "); running headless\n";
        return nullptr;
    }
    return window;
}

// Shows `s`'s frames in `window` until the session closes (or the window is closed).
void Watch(engine::Window& window, automation::HeadlessSession& s) {
    engine::Engine* e = &s.engine();
    window.Attach(*e);
    s.SetPresenter([&window] { return !window.QuitRequested(); });
    s.OnClose([&window, e] { window.Detach(*e); });
}

} // namespace

int Script(const ScriptCliOptions& o) {
    engine::Log::SetConsoleLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Error);
    GameScenarioHooks hooks;
    automation::ScriptOptions so;
    so.files = o.files;
    so.junitPath = o.junit;
    so.artifactsDir = o.artifacts;
    so.timeoutSeconds = o.timeout;

    std::unique_ptr<engine::Window> window =
        o.window ? OpenWatchWindow("script", "Somnivore — scenarios") : nullptr;
    if (window) so.onSession = [&window](automation::HeadlessSession& s) { Watch(*window, s); };
    return automation::ScriptCommand::Run(so, hooks, std::cout);
}

int Dump(int sceneIndex, double afterSeconds, bool watch) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    GameScenarioHooks hooks;
    std::unique_ptr<engine::Window> window = watch ? OpenWatchWindow("dump", "Somnivore — dump") : nullptr;
    automation::HeadlessSession session(hooks, {});
    if (window) Watch(*window, session);
    if (!session.LoadScene(sceneIndex)) {
        std::cerr << "somnivore dump: no scene with build index " << sceneIndex << "\n";
        return 2;
    }
    session.Advance(afterSeconds);
    nlohmann::json state = automation::SceneDump::DumpScene(session.context().Scenes().Current());
    std::cout << state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return ErrorStatus("dump", session);
}

} // namespace app
