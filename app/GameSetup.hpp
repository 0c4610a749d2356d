#pragma once
// The one place where the game plugs into the `somnivore` command: the scenes the build registers
// and the game-specific parts of scenarios (device language, the local ad network, the analytics
// journal). Every sub-command (play, script, dump) sets a context up through these.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/automation/ScenarioHooks.hpp"

namespace engine {
class Context;
}

namespace app {

// Registers every scene of the build (build index -> builder) in `context`.
void RegisterScenes(engine::Context& context);

// The play build's setup after RegisterScenes: the device language comes from the system.
void ConfigurePlay(engine::Context& context);

class GameScenarioHooks final : public engine::automation::ScenarioHooks {
public:
    void RegisterScenes(engine::Context& context) override;
    // The device language, the local ad network's settings, and the attribution events' file in
    // the run's temporary folder.
    void Configure(engine::Context& context, const engine::automation::ScenarioSetup& setup) override;
    // A device language the system could report (a misspelt one would quietly play in English).
    std::optional<std::string> CheckLanguage(const std::string& name) override;
    std::optional<size_t> EventMark() override;
    std::optional<size_t> CountEvents(const std::string& name, const nlohmann::json& params,
                                      size_t from) override;
};

} // namespace app
