/*
 * Reads ad options from a JSON object and applies them to the local ad network. Parsing works on a
 * copy of the caller's settings and writes it back only after each key has passed, so an error on
 * the last key also discards the earlier ones. Both functions return the error as text, with
 * nullopt for success.
 */
#include "game/sdk/platform/LocalAdSettings.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/sdk/platform/LocalAdNetwork.hpp"

namespace Quvel::Platform {

std::optional<std::string> ParseLocalAdSettings(const nlohmann::json& ads, LocalAdSettings& out) {
    if (!ads.is_object()) return std::string("ads: expected an object, found ") + ads.type_name();
    LocalAdSettings s = out;
    for (auto it = ads.begin(); it != ads.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "interstitial" || key == "rewarded") {
            if (!v.is_boolean()) return "ads." + key + ": expected true or false, found " + v.type_name();
            (key == "interstitial" ? s.interstitial : s.rewarded) = v.get<bool>();
        } else if (key == "rewardedOutcome") {
            if (!v.is_string() || (v != "reward" && v != "skip"))
                return "ads.rewardedOutcome: expected \"reward\" or \"skip\", found " + v.dump();
            s.rewardedOutcome = v == "reward" ? RewardedOutcome::Reward : RewardedOutcome::Skip;
        } else if (key == "loadSeconds" || key == "showSeconds") {
            if (!v.is_number())
                return "ads." + key + ": expected a number of seconds, found " + v.type_name();
            const double d = v.get<double>();
            // NaN compares false with 0 and positive infinity is above it, so `d < 0` alone would
            // let both through; 0 itself is accepted.
            if (!std::isfinite(d) || d < 0) return "ads." + key + ": must be 0 or more, found " + v.dump();
            (key == "loadSeconds" ? s.loadSeconds : s.showSeconds) = d;
        } else {
            return "ads: unknown key \"" + key +
                   "\" (known: interstitial, rewarded, rewardedOutcome, loadSeconds, showSeconds)";
        }
    }
    out = s;
    return std::nullopt;
}

std::optional<std::string> ApplyLocalAdSettings(const nlohmann::json& ads) {
    // Starts from the network's present settings, not the defaults: {"loadSeconds": 1} leaves a
    // showSeconds applied earlier as it was.
    LocalAdSettings s = LocalAdNetwork::Instance().Settings();
    if (auto error = ParseLocalAdSettings(ads, s)) return error;
    LocalAdNetwork::Instance().ApplySettings(s);
    return std::nullopt;
}

} // namespace Quvel::Platform
