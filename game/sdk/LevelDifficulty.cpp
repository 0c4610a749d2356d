/*
 * Turns a difficulty into the text that analytics events carry.
 */
#include "game/sdk/LevelDifficulty.hpp"

namespace Quvel {

std::string DifficultyText(LevelDifficulty d) {
    switch (d) {
    case LevelDifficulty::Easy:
        return "easy";
    case LevelDifficulty::Normal:
        return "normal";
    case LevelDifficulty::Hard:
        return "hard";
    }
    // Reached only by values without a case; 7 gives "7".
    return std::to_string(static_cast<int>(d));
}

} // namespace Quvel
