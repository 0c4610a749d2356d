#pragma once
// `somnivore soak`: a monkey plays a scene headless with random but seeded input for a number of
// frames (taps on whatever a player could tap, joystick pushes, drags, the back key, pauses) and
// prints the frames run, the actions, the time taken and a hash of the final game state. Two runs
// with one seed print the same hash.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/automation/Monkey.hpp"

namespace CLI {
class App;
}

namespace app {

struct SoakCliOptions {
    int scene = 0;
    uint64_t frames = 10000;
    uint64_t seed = 1;
    double frameStep = 1.0 / 60.0;
    bool trace = false; // print every action
    // Frames without progress (the clock stopped, no scene change, no button newly tappable) after
    // which the game is stuck; 0: never.
    uint64_t stallFrames = engine::automation::Monkey::kDefaultStallFrames;
    // Buttons the monkey leaves alone: the developer's ad test screen has no way back to the game.
    std::vector<std::string> avoid{"Canvas/DeveloperButton"};
};

// Declares the sub-command and its options on `cli`, filling `options` when it parses.
CLI::App* AddSoakCommand(CLI::App& cli, SoakCliOptions& options);

// Exit status: 0 when every frame ran without an error line in the log and the game never got stuck,
// 1 on the first error line or a stuck game (printed with the frame, what was stuck and the
// monkey's last actions), 2 for a bad invocation.
int Soak(const SoakCliOptions& options);

} // namespace app
