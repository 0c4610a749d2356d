#pragma once
// The sub-commands of `somnivore`. Each returns the process exit status.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct PlayOptions {
    int scene = 0;
    std::optional<uint64_t> seed; // none: a fresh seed each run
    uint64_t maxFrames = 0;       // 0: until the window is closed
    std::string screenshot;       // PNG of the last frame, when set
    bool headless = false;        // play the headless demo match even when a display exists
};
// Opens the window on the scene when a display exists; otherwise plays the game's demo match
// headless (a bundled scenario from the home screen into the first waves) and says so.
int Play(const PlayOptions& options);

struct ScriptCliOptions {
    std::vector<std::string> files;
    std::string junit;
    std::string artifacts;
    bool window = false;
    bool verbose = false;
    double timeout = 600; // wall-clock seconds per scenario
};
int Script(const ScriptCliOptions& options);

// Prints the state of `scene` as JSON after `afterSeconds` of frames; with `watch`, the frames show
// in a window.
int Dump(int scene, double afterSeconds, bool watch = false);

} // namespace app
