/*
 * Runs a table of texts through ParseColorText and compares each result with the expected color,
 * or with no value for a text that must be refused. Several refused texts, such as "#12 456" and
 * "#-12345", have the right length, so a length check alone would let them through.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/ColorText.hpp"

namespace {

using engine::Color;

struct ColorCase {
    std::string text;
    std::optional<Color> expected;
};

TEST(ColorText, ParsesSixAndEightDigitFormsAndRejectsEverythingElse) {
    const ColorCase cases[] = {
        // valid: either case, alpha 255 when left out, alpha read when given
        {"#000000", Color::Rgb(0, 0, 0)},
        {"#ffffff", Color::Rgb(255, 255, 255)},
        {"#FF8000", Color::Rgb(255, 128, 0)},
        {"#1a2B3c", Color::Rgb(0x1a, 0x2b, 0x3c, 255)},
        {"#11223380", Color::Rgb(0x11, 0x22, 0x33, 0x80)},
        {"#ffffff00", Color::Rgb(255, 255, 255, 0)},
        // short or long: only 6 or 8 digits after the '#'
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#fff", std::nullopt},
        {"#ffff", std::nullopt},
        {"#fffff", std::nullopt},
        {"#fffffff", std::nullopt},
        {"#fffffffff", std::nullopt},
        // bad digits or framing
        {"ffffff", std::nullopt},
        {"ffffff00", std::nullopt},
        {"#gg0000", std::nullopt},
        {"#00000g", std::nullopt},
        {"#12 456", std::nullopt},
        {" #123456", std::nullopt},
        {"#123456 ", std::nullopt},
        {"0x123456", std::nullopt},
        {"#-12345", std::nullopt},
        {"#1122338g", std::nullopt},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const std::optional<Color> got = engine::ParseColorText(c.text);
        // Must stay an ASSERT: on a mismatch it leaves the test, so the comparison below never
        // dereferences an empty expected value. It also means that later cases are not run.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected);
        }
    }
}

} // namespace
