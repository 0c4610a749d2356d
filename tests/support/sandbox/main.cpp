// `sandbox_script FILE|FOLDER… [--artifacts DIR] [--junit FILE]`: runs scenario scripts in the
// runtime's sandbox scene, exactly as `somnivore script` runs the game's (same validation, output,
// artifacts and exit status), so that the automation is exercised end to end without the game.
#include <iostream>
#include <string>
#include <string_view>

#include "engine/automation/ScriptCommand.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "support/sandbox/SandboxScene.hpp"

namespace {

class SandboxHooks final : public engine::automation::ScenarioHooks {
public:
    void RegisterScenes(engine::Context& context) override {
        context.Scenes().Register(sandbox::kSandboxScene, "Sandbox", sandbox::BuildSandboxScene);
    }
};

int Usage() {
    std::cerr << "usage: sandbox_script FILE|FOLDER... [--artifacts DIR] [--junit FILE]\n";
    return engine::automation::ScriptCommand::kBadScript;
}

} // namespace

int main(int argc, char** argv) {
    engine::automation::ScriptOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--artifacts" || arg == "--junit") {
            if (i + 1 >= argc) return Usage();
            (arg == "--junit" ? options.junitPath : options.artifactsDir) = argv[++i];
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            options.files.emplace_back(arg);
        }
    }
    if (options.files.empty()) return Usage();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    SandboxHooks hooks;
    return engine::automation::ScriptCommand::Run(options, hooks, std::cout);
}
