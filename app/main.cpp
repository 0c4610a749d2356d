// `somnivore`: play (window), script (scenario runner), dump (scene state as JSON), sim (balance
// simulation).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/CliChecks.hpp"
#include "app/Commands.hpp"
#include "app/SimCommand.hpp"
#include "engine/core/Resources.hpp"

// Turns the command line into one call of a sub-command and returns that call's result as the exit
// status. Each option is bound to a local variable or struct field before parsing, and the parse
// writes the values straight into them, so these locals must stay alive until dispatch. After the
// parse, the data root is set first because the sub-commands run after it, then the parsed
// sub-command is tested for and run.
int main(int argc, char** argv) {
    CLI::App cli{"Somnivore: a 2D game on its own small runtime.", "somnivore"};
    cli.set_version_flag("--version", std::string(SOMNIVORE_VERSION));
    // Exactly one sub-command must be given: none or two is a parse error. The last return of main
    // relies on this.
    cli.require_subcommand(1);
    std::string resources;
    cli.add_option("--resources", resources, "Folder of the game's data files (default: found automatically)")
        ->check(CLI::ExistingDirectory);

    app::PlayOptions play;
    uint64_t playSeed = 0;
    CLI::App* playCmd =
        cli.add_subcommand("play", "Play in a window (a headless demo match when there is no display)");
    // capture_default_str reads the variable now for the help text, so its default must already be
    // set here.
    playCmd->add_option("--scene", play.scene, "Build index of the scene to start in")->capture_default_str();
    CLI::Option* seedOpt =
        playCmd->add_option("--seed", playSeed, "Seed of the random numbers (default: a fresh one)")
            ->check(app::FitsUint64());
    playCmd->add_option("--frames", play.maxFrames, "Close the window after this many frames (0: never)");
    playCmd->add_option("--screenshot", play.screenshot, "Write a PNG of the last frame here");
    playCmd->add_flag("--headless", play.headless, "Play the headless demo match even when a display exists");

    app::ScriptCliOptions script;
    CLI::App* scriptCmd = cli.add_subcommand("script", "Run scenario scripts (headless unless --window)");
    // Required only when script is the chosen sub-command; the others parse without it.
    scriptCmd->add_option("files", script.files, "Scenario files, or folders of them")->required();
    scriptCmd->add_option("--junit", script.junit, "Write a JUnit XML report here");
    scriptCmd->add_option(
        "--artifacts", script.artifacts,
        "Folder for screenshots, dumps and failure artifacts (default: next to each script)");
    scriptCmd->add_flag("--window", script.window, "Show the scenarios in a window while they run");
    scriptCmd
        ->add_option("--timeout", script.timeout,
                     "Wall-clock seconds each scenario may run before it is stopped as failed")
        ->check(app::FiniteIn(0.001, 86400.0))
        ->capture_default_str();
    scriptCmd->add_flag("--verbose", script.verbose, "Also print the game's log below error level");

    int dumpScene = 0;
    double dumpAfter = 0;
    bool dumpWindow = false;
    CLI::App* dumpCmd =
        cli.add_subcommand("dump", "Print the state of a scene as JSON (headless unless --window)");
    dumpCmd->add_option("--scene", dumpScene, "Build index of the scene")->capture_default_str();
    dumpCmd->add_option("--after", dumpAfter, "Seconds of frames to run first")
        ->check(app::FiniteIn(0.0, 86400.0))
        ->capture_default_str();
    dumpCmd->add_flag("--window", dumpWindow, "Show the frames in a window while they run");

    app::SimCliOptions sim;
    app::AddSimCommand(cli, sim);

    // On a parse error, and also for --help and --version, this macro returns from main, so
    // nothing below runs.
    CLI11_PARSE(cli, argc, argv);
    // A relative folder is resolved against the working directory as it is now.
    if (!resources.empty()) engine::Resources::SetRoot(std::filesystem::absolute(resources).string());

    if (*playCmd) {
        // Tests whether the option was given, not its value, so `--seed 0` counts as a seed.
        if (*seedOpt) play.seed = playSeed;
        return app::Play(play);
    }
    if (*scriptCmd) return app::Script(script);
    if (*dumpCmd) return app::Dump(dumpScene, dumpAfter, dumpWindow);
    // Reached only for sim; a further sub-command needs its own test above.
    return app::Sim(sim);
}
