/*
 * Maps ads modes to names and back; parsing tries its listed modes against AdsModeName, so a new
 * mode must be added to both.
 */
#include "game/sim/SimOptions.hpp"

namespace sim {

const char* AdsModeName(AdsMode mode) {
    switch (mode) {
    case AdsMode::Watch:
        return "watch";
    case AdsMode::Skip:
        return "skip";
    case AdsMode::None:
        return "none";
    }
    return "?";
}

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    for (AdsMode m : {AdsMode::Watch, AdsMode::Skip, AdsMode::None})
        if (text == AdsModeName(m)) return m;
    return std::nullopt;
}

} // namespace sim
