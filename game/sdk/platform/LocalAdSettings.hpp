#pragma once
// How the local ad network behaves, as scenarios set it through their `ads` key:
//   {"interstitial": bool, "rewarded": bool, "rewardedOutcome": "reward"|"skip",
//    "loadSeconds": s, "showSeconds": s}
// Every key is optional; an absent key keeps its default.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Quvel::Platform {

enum class RewardedOutcome { Reward, Skip };

struct LocalAdSettings {
    bool interstitial = true; // false: interstitial loads never fill
    bool rewarded = true;     // false: rewarded loads never fill
    // Headless, whether a shown rewarded ad is watched to the end (reward) or closed early (skip).
    RewardedOutcome rewardedOutcome = RewardedOutcome::Reward;
    double loadSeconds = 0; // unscaled seconds from a load request to its answer (fill or no fill)
    double showSeconds = 2; // unscaled seconds a shown ad stays on screen when nobody closes it
};

// Reads the scenario form into `out` (starting from `out`'s values). Returns the error, naming the
// key and the reason, for a value of the wrong type, a negative duration, an unknown outcome or an
// unknown key; `out` is then unchanged.
std::optional<std::string> ParseLocalAdSettings(const nlohmann::json& ads, LocalAdSettings& out);

// Parses and applies to the running context's network; the error as above, nothing applied.
std::optional<std::string> ApplyLocalAdSettings(const nlohmann::json& ads);

} // namespace Quvel::Platform
