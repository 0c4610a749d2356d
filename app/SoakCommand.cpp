/*
 * Runs one seeded session of random input against a scene and reports how it went. AddSoakCommand
 * binds the options; Soak then loads the scene into a headless session, configures a Monkey on it,
 * lets it run for the asked number of frames and prints its report. Status 2 means the scene does
 * not exist, 1 that the run hit an error or got stuck, and 0 that neither happened.
 */
#include "app/SoakCommand.hpp"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/GameSetup.hpp"
#include "engine/automation/HeadlessSession.hpp"
#include "engine/automation/Monkey.hpp"
#include "engine/core/Log.hpp"

namespace app {

CLI::App* AddSoakCommand(CLI::App& cli, SoakCliOptions& o) {
    CLI::App* soak = cli.add_subcommand(
        "soak", "Play a scene headless with random but seeded input and check that nothing goes wrong");
    soak->add_option("--scene", o.scene, "Build index of the scene to start in")->capture_default_str();
    soak->add_option("--frames", o.frames, "Frames to play")
        ->check(CLI::Range(uint64_t(1), uint64_t(1) << 40))
        ->capture_default_str();
    soak->add_option("--seed", o.seed, "Seed of the monkey's input and of the game's random numbers")
        ->capture_default_str();
    soak->add_option("--frame-step", o.frameStep, "Seconds per frame")
        ->check(CLI::Range(0.001, 0.25))
        ->capture_default_str();
    soak->add_option("--avoid", o.avoid, "Object paths whose buttons the monkey never taps (repeatable)")
        ->capture_default_str();
    soak->add_option("--stall-frames", o.stallFrames,
                     "Frames without progress (paused, no scene change, no button newly tappable) that "
                     "fail the soak as stuck; 0: never")
        ->check(CLI::Range(uint64_t(0), uint64_t(1) << 40))
        ->capture_default_str();
    soak->add_flag("--trace", o.trace, "Print every action as it starts");
    return soak;
}

int Soak(const SoakCliOptions& o) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    GameScenarioHooks hooks;
    engine::automation::SessionOptions options;
    // The same seed goes to the session here and to the monkey below, so a single --seed value
    // sets both the game's random numbers and the input.
    options.seed = o.seed;
    options.frameStep = o.frameStep;
    engine::automation::HeadlessSession session(hooks, options);
    if (!session.LoadScene(o.scene)) {
        std::cerr << "somnivore soak: no scene with build index " << o.scene << "\n";
        return 2;
    }
    engine::automation::Monkey monkey(session, o.seed);
    // The stall limit, avoided paths and trace are all set before Run, which plays the whole soak
    // in one call.
    monkey.SetStallFrames(o.stallFrames);
    for (const std::string& path : o.avoid)
        monkey.Avoid(path);
    if (o.trace) monkey.SetTrace([](const std::string& line) { std::cout << line << "\n"; });
    const auto start = std::chrono::steady_clock::now();
    const engine::automation::MonkeyReport r = monkey.Run(o.frames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::string actions;
    uint64_t total = 0;
    // Builds a list such as "tap 12, drag 3" and, alongside it, the sum over all kinds, 15 in that
    // case.
    for (const auto& [kind, n] : r.actions) {
        actions += (actions.empty() ? "" : ", ") + kind + " " + std::to_string(n);
        total += n;
    }
    char rate[64];
    // 36000 frames in 12 seconds print as "12.0 s (3000 frames/s)". The test avoids dividing by
    // zero when the clock shows no time passed.
    std::snprintf(rate, sizeof rate, "%.1f s (%.0f frames/s)", seconds,
                  seconds > 0 ? r.frames / seconds : 0.0);
    std::cout << "soak: scene " << o.scene << ", seed " << o.seed << ", " << r.frames << " frames in " << rate
              << "\n"
              << "soak: " << total << " actions (" << actions << "), " << r.sceneChanges
              << " scene changes, ends in scene " << r.scene << " at time scale " << r.timeScale << "\n";
    // An error takes precedence: if the report also says stuck, only the error is printed, though
    // the status is 1 either way.
    if (!r.error.empty()) {
        std::cout << "soak: error at frame " << r.errorFrame << ": " << r.error << "\n"
                  << "soak: the monkey's last actions:\n";
        for (const auto& a : r.lastActions)
            std::cout << "  " << a << "\n";
    } else if (!r.stuck.empty()) {
        std::cout << "soak: stuck at frame " << r.stuckFrame << ": " << r.stuck << "\n"
                  << "soak: the monkey's last actions:\n";
        for (const auto& a : r.lastActions)
            std::cout << "  " << a << "\n";
    } else {
        std::cout << "soak: 0 errors, never stuck\n";
    }
    // Printed after every outcome, failures included, so that runs with the same options can be
    // compared by this line.
    std::cout << "soak: hash " << r.hash << "\n";
    return r.error.empty() && r.stuck.empty() ? 0 : 1;
}

} // namespace app
