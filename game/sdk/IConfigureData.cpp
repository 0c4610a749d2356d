/*
 * Reads single settings by name and type, using the fallback when there is no record, no such
 * property or a value of another type. The alternative is tested before std::get, which would
 * throw on a mismatch.
 */
#include "game/sdk/IConfigureData.hpp"

namespace Quvel {

std::string ConfigText(const IConfigureData* data, std::string_view name) {
    if (!data) return {};
    auto v = data->GetPropertyValue(name);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return {};
}

bool ConfigFlag(const IConfigureData* data, std::string_view name, bool fallback) {
    if (!data) return fallback;
    auto v = data->GetPropertyValue(name);
    if (v && std::holds_alternative<bool>(*v)) return std::get<bool>(*v);
    return fallback;
}

// The fallback never overrides a stored position: a record holding Top gives Top even when the
// fallback is Bottom.
BannerPosition ConfigPosition(const IConfigureData* data, std::string_view name, BannerPosition fallback) {
    if (!data) return fallback;
    auto v = data->GetPropertyValue(name);
    if (v && std::holds_alternative<BannerPosition>(*v)) return std::get<BannerPosition>(*v);
    return fallback;
}

} // namespace Quvel
