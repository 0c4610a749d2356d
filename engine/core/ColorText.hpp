#pragma once
// Colours written as text: "#rrggbb" or "#rrggbbaa", two hexadecimal digits per channel (either
// case), alpha 255 when left out. Rich-text colour tags, scenario values and sprite definitions all
// read colours this way.
#include <optional>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

// The colour `text` writes, or nothing when it is not exactly "#rrggbb" or "#rrggbbaa" (no spaces,
// no other lengths, no "0x").
std::optional<Color> ParseColorText(std::string_view text);

} // namespace engine
