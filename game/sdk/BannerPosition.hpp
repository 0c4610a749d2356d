#pragma once
// Where a provider puts its banner; stored in the configuration files as the integer 0 or 1.
#include <array>

#include "engine/core/Inspect.hpp"

namespace Quvel {

enum class BannerPosition : int { Top = 0, Bottom = 1 };

} // namespace Quvel

template <> struct engine::EnumNames<Quvel::BannerPosition> {
    static constexpr std::array names{"Top", "Bottom"};
};
