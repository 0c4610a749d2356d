// `somnivore`: play (window), script (scenario runner), dump (scene state as JSON), sim (balance
// simulation, not built yet).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/Commands.hpp"
#include "engine/core/Resources.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"Somnivore: a 2D game on its own small runtime.", "somnivore"};
    cli.set_version_flag("--version", std::string(SOMNIVORE_VERSION));
    cli.require_subcommand(1);
    std::string resources;
    cli.add_option("--resources", resources, "Folder of the game's data files (default: found automatically)")
        ->check(CLI::ExistingDirectory);

    app::PlayOptions play;
    uint64_t playSeed = 0;
    CLI::App* playCmd =
        cli.add_subcommand("play", "Play in a window (a short headless demo when there is no display)");
    playCmd->add_option("--scene", play.scene, "Build index of the scene to start in")->capture_default_str();
    CLI::Option* seedOpt =
        playCmd->add_option("--seed", playSeed, "Seed of the random numbers (default: a fresh one)");
    playCmd->add_option("--frames", play.maxFrames, "Close the window after this many frames (0: never)");
    playCmd->add_option("--screenshot", play.screenshot, "Write a PNG of the last frame here");
    playCmd->add_flag("--headless", play.headless, "Run the headless demo even when a display exists");

    app::ScriptCliOptions script;
    CLI::App* scriptCmd = cli.add_subcommand("script", "Run scenario scripts (headless unless --window)");
    scriptCmd->add_option("files", script.files, "Scenario files, or folders of them")->required();
    scriptCmd->add_option("--junit", script.junit, "Write a JUnit XML report here");
    scriptCmd->add_option(
        "--artifacts", script.artifacts,
        "Folder for screenshots, dumps and failure artifacts (default: next to each script)");
    scriptCmd->add_flag("--window", script.window, "Show the scenarios in a window while they run");
    scriptCmd->add_flag("--verbose", script.verbose, "Also print the game's log below error level");

    int dumpScene = 0;
    double dumpAfter = 0;
    CLI::App* dumpCmd = cli.add_subcommand("dump", "Print the state of a scene as JSON (headless)");
    dumpCmd->add_option("--scene", dumpScene, "Build index of the scene")->capture_default_str();
    dumpCmd->add_option("--after", dumpAfter, "Seconds of frames to run first")
        ->check(CLI::Range(0.0, 86400.0))
        ->capture_default_str();

    // The simulator's options, so that its shape is visible before it exists.
    CLI::App* simCmd = cli.add_subcommand("sim", "Headless balance simulation (not built yet)");
    int simMode = 1, simWaves = 99, simRuns = 1, simJobs = 1;
    uint64_t simSeed = 1;
    double simFrameStep = 1.0 / 60.0;
    std::string simStrategy = "greedy", simAds = "watch", simJson, simSvg;
    std::vector<std::string> simSet;
    bool simQuiet = false;
    simCmd->add_option("--mode", simMode, "Game mode to play");
    simCmd->add_option("--waves", simWaves, "Waves to play");
    simCmd->add_option("--strategy", simStrategy, "Autoplay strategy (idle, greedy, …)");
    simCmd->add_option("--seed", simSeed, "First seed");
    simCmd->add_option("--ads", simAds, "Ad network behaviour: watch, skip or none");
    simCmd->add_option("--json", simJson, "Write the report as JSON here");
    simCmd->add_option("--svg", simSvg, "Write a plot of outcome and economy by wave here");
    simCmd->add_flag("--quiet", simQuiet, "No progress bar");
    simCmd->add_option("--runs", simRuns, "Runs, with seeds S … S+R-1");
    simCmd->add_option("--jobs", simJobs, "Parallel workers");
    simCmd->add_option("--set", simSet, "Override a tunable: key=value");
    simCmd->add_option("--frame-step", simFrameStep, "Seconds per simulated frame");

    CLI11_PARSE(cli, argc, argv);
    if (!resources.empty()) engine::Resources::SetRoot(std::filesystem::absolute(resources).string());

    if (*playCmd) {
        if (*seedOpt) play.seed = playSeed;
        return app::Play(play);
    }
    if (*scriptCmd) return app::Script(script);
    if (*dumpCmd) return app::Dump(dumpScene, dumpAfter);
    return app::Sim();
}
