#pragma once
// The scenes a simulated match needs, registered as the build registers them (home 0, the
// first-mode match 1, the second-mode match 2), and short match options for the tests.
#include "engine/core/Context.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/scenes/FirstModeScene.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/SecondModeScene.hpp"
#include "game/sim/MatchDriver.hpp"

namespace simtest {

inline void RegisterMatchScenes(engine::Context& c) {
    c.Scenes().Register(scenes::kHomeScene, "Home", scenes::BuildHomeScene);
    c.Scenes().Register(scenes::kFirstModeScene, "FirstMode", scenes::BuildFirstModeScene);
    c.Scenes().Register(scenes::kSecondModeScene, "SecondMode", scenes::BuildSecondModeScene);
}

// A second-mode match of `minutes` game minutes.
inline sim::MatchOptions GhostOptions(const char* strategy, int minutes, uint64_t seed = 1,
                                      sim::AdsMode ads = sim::AdsMode::Watch) {
    sim::MatchOptions o;
    o.mode = 2;
    o.strategy = strategy;
    o.minutes = minutes;
    o.seed = seed;
    o.ads = ads;
    return o;
}

inline sim::MatchOptions Options(const char* strategy, int waves, uint64_t seed = 1,
                                 sim::AdsMode ads = sim::AdsMode::Watch) {
    sim::MatchOptions o;
    o.strategy = strategy;
    o.waves = waves;
    o.seed = seed;
    o.ads = ads;
    return o;
}

inline sim::MatchReport Play(const sim::MatchOptions& o) {
    sim::MatchDriver driver(o, RegisterMatchScenes);
    return driver.Run();
}

} // namespace simtest
