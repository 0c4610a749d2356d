#pragma once
// How hard a level was, as the analytics events report it. Stored as an int.
#include <array>
#include <string>

#include "engine/core/Inspect.hpp"

namespace Quvel {

enum class LevelDifficulty : int { Easy = 0, Normal = 1, Hard = 2 };

// The enumeration name in lower case ("easy", "normal", "hard"), as events carry it. A value outside
// the enumeration is written as its number.
std::string DifficultyText(LevelDifficulty d);

} // namespace Quvel

template <> struct engine::EnumNames<Quvel::LevelDifficulty> {
    static constexpr std::array names{"Easy", "Normal", "Hard"};
};
