#pragma once
// What one simulated match is: which strategy plays it, with which seed, for how many waves, how
// the local ad network behaves, the length of a frame, and the tunables overridden for a what-if
// run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// How the local ad network answers during a run.
//   Watch: interstitials and rewarded ads fill; rewarded ads are watched to the end (they pay).
//   Skip:  both fill; rewarded ads are closed early (they never pay).
//   None:  nothing fills; no revive is ever offered.
enum class AdsMode { Watch, Skip, None };

const char* AdsModeName(AdsMode mode);
// "watch", "skip" or "none"; nothing for any other text.
std::optional<AdsMode> ParseAdsMode(std::string_view text);

// One override of a tunable, as given on the command line ("door1.money=12"), kept as text until
// it is resolved against a loaded match (TunableOverrides).
struct TunableSetting {
    std::string key;
    std::string value;
};

struct MatchOptions {
    int mode = 1;     // the game mode: 1 (the sleeper against waves) or 2 (the ghost against sleepers)
    int waves = 99;   // first mode: waves to play (1 ... the match's wave count)
    int minutes = 60; // second mode: game minutes before the match ends as a timeout
    std::string strategy = "greedy";
    uint64_t seed = 1; // the context's random seed
    AdsMode ads = AdsMode::Watch;
    double frameStep = 1.0 / 60.0; // unscaled seconds per simulated frame
    std::vector<TunableSetting> settings;
    // A match that makes no progress for this long (unscaled simulated seconds: no wave announced,
    // set off or decided) ends as stalled instead of running for ever.
    double stallSeconds = 3000;
    // The same in wall-clock seconds: a match whose frames make no progress for this long, however
    // little simulated time they cover, ends as stalled too (the only use of the wall clock that
    // can change a report; 0: no such limit).
    double stallWallSeconds = 300;
    // Keep every input the strategy made in the report (tests replay them).
    bool recordInputs = false;
    // Leave out what only a viewer would see (engine::PresentationSkipped); the report is the same
    // either way.
    bool skipPresentation = true;
};

} // namespace sim
