/*
 * Turns hash-prefixed hexadecimal text into a Color, filling one channel per digit pair and giving
 * up at the first character that is no hex digit.
 */
#include "engine/core/ColorText.hpp"

namespace engine {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> ParseColorText(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    int channel[4] = {0, 0, 0, 255};
    for (size_t i = 1; i < text.size(); i += 2) {
        const int hi = HexDigitValue(text[i]), lo = HexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // i runs 1, 3, 5, 7, so i / 2 is 0 to 3.
        channel[i / 2] = hi * 16 + lo;
    }
    return Color::Rgb(channel[0], channel[1], channel[2], channel[3]);
}

} // namespace engine
