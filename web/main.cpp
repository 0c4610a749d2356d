// The browser build's entry: the play build's setup on the page's canvas, saves in the browser's
// storage, frames from the browser's animation frame. main returns at once; the page then runs the
// frames (and keeps the engine) until it is closed.
//
// For the page's tests the module also answers a few questions about the running game (exported
// functions; each returns text valid until the next call):
//   somnivore_scene()                 the current scene's name
//   somnivore_locate(selector)        where a tap on that button lands, in canvas units:
//                                     {"ok":true,"x":..,"y":..} or {"ok":false,"error":".."}
//   somnivore_read(selector, path)    a property as JSON, or {"error":".."}
//   somnivore_position(selector)      the world position of the selected object, [x, y], or
//                                     {"error":".."}
//   somnivore_pref(key)               a saved preference (0 when missing)
// A selector is a scenario's select: an object path, or a JSON selector such as
// {"component":"GamePlayPanel"}.
#include <emscripten.h>

#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSetup.hpp"
#include "engine/automation/PlatformProbe.hpp"
#include "engine/automation/PropertyPath.hpp"
#include "engine/automation/Selection.hpp"
#include "engine/core/BrowserPrefsFileOps.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/BrowserLoop.hpp"
#include "game/scenes/HomeScene.hpp"

namespace {

namespace automation = engine::automation;
using Json = nlohmann::json;

engine::Engine* g_engine = nullptr;
std::string g_answer;

const char* Answer(const Json& j) {
    g_answer = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    return g_answer.c_str();
}

// Resolves a selector given as a path or as JSON text.
std::optional<automation::Selected> Find(const char* selector, std::string& error) {
    Json j;
    const std::string text = selector ? selector : "";
    if (!text.empty() && text.front() == '{') {
        j = Json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            error = "the selector is not valid JSON";
            return std::nullopt;
        }
    } else {
        j = text;
    }
    try {
        automation::Selector s = automation::Selector::Parse(j);
        automation::Bindings none;
        return automation::Select(s, g_engine->context().Scenes().Current(), none, error);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* somnivore_scene() {
    if (!g_engine) return "";
    engine::Context::Scope scope(g_engine->context());
    g_answer = g_engine->context().Scenes().Current().name();
    return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* somnivore_locate(const char* selector) {
    if (!g_engine) return Answer({{"ok", false}, {"error", "not started"}});
    engine::Context::Scope scope(g_engine->context());
    std::string error;
    auto found = Find(selector, error);
    engine::GameObject* go = found ? found->Owner() : nullptr;
    if (!go) return Answer({{"ok", false}, {"error", error.empty() ? "not found" : error}});
    automation::PlatformProbe::TapPoint tp = automation::PlatformProbe::LocateTap(*go);
    if (!tp.ok) return Answer({{"ok", false}, {"error", tp.error}});
    return Answer({{"ok", true}, {"x", tp.point.x}, {"y", tp.point.y}});
}

EMSCRIPTEN_KEEPALIVE const char* somnivore_read(const char* selector, const char* path) {
    if (!g_engine) return Answer({{"error", "not started"}});
    engine::Context::Scope scope(g_engine->context());
    std::string error;
    auto found = Find(selector, error);
    engine::Object* target = found ? found->Target() : nullptr;
    if (!target) return Answer({{"error", error.empty() ? "not found" : error}});
    try {
        return Answer(automation::PropertyPath::Read(*target, path ? path : ""));
    } catch (const std::exception& e) {
        return Answer({{"error", e.what()}});
    }
}

EMSCRIPTEN_KEEPALIVE const char* somnivore_position(const char* selector) {
    if (!g_engine) return Answer({{"error", "not started"}});
    engine::Context::Scope scope(g_engine->context());
    std::string error;
    auto found = Find(selector, error);
    engine::GameObject* go = found ? found->Owner() : nullptr;
    if (!go) return Answer({{"error", error.empty() ? "not found" : error}});
    const engine::Vec3 p = go->transform().position();
    return Answer(Json::array({p.x, p.y}));
}

EMSCRIPTEN_KEEPALIVE int somnivore_pref(const char* key) {
    if (!g_engine || !key) return 0;
    engine::Context::Scope scope(g_engine->context());
    return g_engine->context().PrefsStore().GetInt(key);
}

} // extern "C"

int main() {
    engine::Resources::SetRoot("/resources");
    engine::ContextOptions co;
    co.seed = std::random_device{}();
    co.journal = false;                // a long play session keeps no journal
    g_engine = new engine::Engine(co); // lives as long as the page
    engine::Context& context = g_engine->context();
    engine::Context::Scope scope(context);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);

    // The page mounts the browser's storage on the saves folder before main and copies it back
    // after every completed write.
    auto ops = std::make_shared<engine::BrowserPrefsFileOps>([] {
        EM_ASM({
            if (Module.somnivorePersist) Module.somnivorePersist();
        });
    });
    context.SetPrefs(std::make_unique<engine::Prefs>(engine::Prefs::DefaultDirectory(), ops));

    app::RegisterScenes(context);
    app::ConfigurePlay(context);
    context.Scenes().LoadSceneNow(scenes::kHomeScene);

    engine::WindowOptions wo;
    wo.beforeFrame = [frames = uint64_t{0}](engine::Engine&) mutable {
        // Tells the page once the first frame is on the screen (the loading screen goes).
        if (frames++ == 1)
            EM_ASM({
                if (Module.somnivoreFirstFrame) Module.somnivoreFirstFrame();
            });
        return true;
    };
    return engine::BrowserLoop::Run(*g_engine, wo);
}
