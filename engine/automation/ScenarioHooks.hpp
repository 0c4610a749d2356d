#pragma once
// What a build adds to the automation: its scenes, and the game-specific parts of a scenario (the
// device language, the local ad network, the analytics journal). The app fills this in; the
// automation itself knows nothing of the game.
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Scenario.hpp"

namespace engine {
class Context;
}

namespace engine::automation {

struct ScenarioSetup {
    std::string language = "English"; // the device's system language, by its English name
    ScenarioAds ads;
    // A fresh temporary folder, removed after the run: anything the game would write into the user's
    // data folder (event logs, caches) goes here instead. The prefs store already lives in it.
    std::string dataDirectory;
};

class ScenarioHooks {
public:
    virtual ~ScenarioHooks() = default;

    // Registers the build's scenes (build index -> builder) and anything else class-wide in a fresh
    // context. Runs first, with `context` bound to the thread, before any scene loads.
    virtual void RegisterScenes(Context& context) = 0;
    // Applies the language and ad settings. Runs after RegisterScenes, before the first scene loads.
    virtual void Configure(Context& context, const ScenarioSetup& setup) {
        (void)context;
        (void)setup;
    }
    // The reason a language name is not one this build knows, or nothing when it is fine. A script
    // naming an unknown language is a bad script.
    virtual std::optional<std::string> CheckLanguage(const std::string& name) {
        (void)name;
        return std::nullopt;
    }

    // The analytics journal: a position to count from (the number of events so far), and the number
    // of events named `name` whose parameters include `params` since `from`. Nothing when the build
    // records no analytics.
    virtual std::optional<size_t> EventMark() { return std::nullopt; }
    virtual std::optional<size_t> CountEvents(const std::string& name, const nlohmann::json& params,
                                              size_t from) {
        (void)name;
        (void)params;
        (void)from;
        return std::nullopt;
    }
};

} // namespace engine::automation
