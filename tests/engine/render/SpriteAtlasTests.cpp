/*
 * Checks the path from sprite JSON to pixels: ParseSpriteDefs turns text into definitions plus
 * errors and warnings, the atlas loads the definitions, and Image hands out the RGBA levels. Tests
 * on the engine fixture use the current atlas and read pixels or the journal; the parsing tests
 * need no engine and compare messages. A faulty entry is reported and left out while its
 * neighbours still load, and a sprite that cannot be drawn gives a null image.
 */
#include <gtest/gtest.h>

#include <set>

#include "RenderTestFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace {

using engine::ParseSpriteDefs;
using engine::SpriteAtlas;

// Supplies the engine whose context and journal the atlas tests use. Tests that call only the
// parser do without it.
class SpriteAtlasTest : public test::EngineFixture {};

TEST_F(SpriteAtlasTest, EveryEntryOfTheShippedFileRasterises) {
    auto text = engine::Resources::LoadText("sprites.json");
    ASSERT_TRUE(text);
    engine::SpriteDefs defs = ParseSpriteDefs(*text, "sprites.json");
    // The message part runs only when the check fails, which means the list has an element, so
    // front() is never called on an empty one.
    EXPECT_TRUE(defs.errors.empty()) << defs.errors.front();
    EXPECT_TRUE(defs.warnings.empty()) << defs.warnings.front();

    SpriteAtlas& atlas = SpriteAtlas::Current();
    // Comparing with an empty vector, instead of calling empty(), makes a failure print the
    // strings LoadAll returned.
    EXPECT_EQ(atlas.LoadAll(), std::vector<std::string>{});
    // Equal counts show that the atlas holds as many names as the file defines, so a dropped entry
    // fails here.
    EXPECT_EQ(atlas.Names().size(), defs.sprites.size());
    for (const engine::SpriteDef& d : defs.sprites) {
        const engine::SpriteImage* img = atlas.Image(d.name);
        ASSERT_NE(img, nullptr) << d.name;
        EXPECT_GT(img->width(), 0) << d.name;
        // Level 0 is the full-size image, tightly packed at four bytes per pixel, with no padding
        // between rows.
        EXPECT_EQ(img->levels[0].rgba.size(), size_t(img->width()) * img->height() * 4) << d.name;
        int visible = 0;
        // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4. One pixel
        // with some alpha is enough to pass.
        for (size_t i = 3; i < img->levels[0].rgba.size(); i += 4)
            visible += img->levels[0].rgba[i] > 0;
        EXPECT_GT(visible, 0) << d.name << " draws nothing";
    }
    // Read last, so that messages from loading and from all the Image calls are counted too.
    EXPECT_EQ(engine.context().Journal().Count("", 0, engine::LogLevel::Warning), 0u);
}

TEST_F(SpriteAtlasTest, TheGameFindsTheNamesItDrawsWith) {
    // These names must match keys in the shipped JSON, so renaming a sprite there means changing
    // this list as well. Has checks just the name; that each entry also draws is the business of
    // the first test.
    const char* required[] = {
        "person", "person_sleep",  "ghost0",        "ghost1",    "ghost2",      "ghost3",
        "ghost4", "bed",           "bed_empty",     "door",      "weapon",      "bullet",
        "gaming", "stone",         "fridge",        "booster",   "service",     "recovery",
        "coin",   "energy",        "heart",         "explosion", "hit",         "upgrade",
        "stun",   "fix",           "floor",         "wall",      "panel",       "button",
        "circle", "joystick_base", "joystick_knob", "slider_bg", "slider_fill", "bar"};
    for (const char* name : required)
        EXPECT_TRUE(SpriteAtlas::Current().Has(name)) << name;
}

TEST_F(SpriteAtlasTest, EmojiSpritesComeOutInColour) {
    // The font's colour strike must be used: a grey outline would mean the bitmap glyphs were lost.
    for (const char* name : {"ghost0", "coin", "heart", "door"}) {
        const engine::SpriteImage* img = SpriteAtlas::Current().Image(name);
        ASSERT_NE(img, nullptr) << name;
        int coloured = 0;
        const auto& px = img->levels[0].rgba;
        // Nearly transparent pixels are passed over because their colour says little. Grey has
        // equal channels, so a gap above 40 between red and green or between green and blue marks
        // a colour: 200, 150, 40 counts, while 120, 118, 121 does not.
        for (size_t i = 0; i < px.size(); i += 4)
            if (px[i + 3] > 200 && (std::abs(px[i] - px[i + 1]) > 40 || std::abs(px[i + 1] - px[i + 2]) > 40))
                ++coloured;
        // More than 50 such pixels are asked for, so a few stray tinted ones cannot pass for a
        // colour glyph.
        EXPECT_GT(coloured, 50) << name;
        EXPECT_EQ(img->width(), img->height()) << name << " is square";
    }
}

TEST_F(SpriteAtlasTest, SmallerLevelsHalveDownToThirtyTwoPixels) {
    // The size comes from the shipped sprite file, so resizing that entry changes the list
    // expected below.
    const engine::SpriteImage* img = SpriteAtlas::Current().Image("joystick_base"); // 160 x 160
    ASSERT_NE(img, nullptr);
    std::vector<int> widths;
    for (const auto& l : img->levels)
        widths.push_back(l.width);
    // Halving goes on while the side is above 32: 40 still yields 20, and 20 yields nothing more.
    // The last level can thus be smaller than 32.
    EXPECT_EQ(widths, (std::vector<int>{160, 80, 40, 20}));
}

// One faulty entry. The name becomes the test's suffix, so it must be unique and hold only
// letters, digits and underscores.
struct BadEntry {
    const char* name;
    const char* entry;    // JSON of the entry "broken"
    const char* expected; // a piece of the message after the entry's name
};

class SpriteFileErrors : public ::testing::TestWithParam<BadEntry> {};

TEST_P(SpriteFileErrors, NameTheFileTheEntryAndTheField) {
    const BadEntry& c = GetParam();
    // The entry is pasted in as the value of "broken", and the two closing braces end the sprites
    // object and the file. It has to be valid JSON itself, or the whole file would fail to parse
    // and the good entry would be lost.
    std::string file =
        std::string(R"({"sprites": {"good": {"shape": "circle"}, "broken": )") + c.entry + "}}";
    engine::SpriteDefs defs = ParseSpriteDefs(file, "res/sprites.json");
    // Exactly one error, so a single mistake must not set off follow-up messages. It stops the
    // test here because the next line reads the first element.
    ASSERT_EQ(defs.errors.size(), 1u);
    const std::string& e = defs.errors[0];
    EXPECT_NE(e.find("res/sprites.json"), std::string::npos) << e;
    EXPECT_NE(e.find("sprite 'broken'"), std::string::npos) << e;
    EXPECT_NE(e.find(c.expected), std::string::npos) << e;
    ASSERT_EQ(defs.sprites.size(), 1u) << "the good entry still loads";
    EXPECT_EQ(defs.sprites[0].name, "good");
}

// Limits are tested just past their edge where that is practical: a 20 by 20 shape allows a radius
// of 10, half its side, so 11 is refused. A field can also be wrong merely for its shape, as a
// radius on a plain rect is. The scale case shows that a letter passes the parser as an emoji,
// since the scale is the one thing reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFileErrors,
    ::testing::Values(BadEntry{"not_an_object", R"("rect")", "expected an object"},
                      BadEntry{"neither_kind", R"({"color": "#ffffff"})", "exactly one of"},
                      BadEntry{"both_kinds", R"({"emoji": "x", "shape": "rect"})", "exactly one of"},
                      BadEntry{"unknown_shape", R"({"shape": "star"})", "field 'shape'"},
                      BadEntry{"bad_colour", R"({"shape": "rect", "color": "red"})", "field 'color'"},
                      BadEntry{"short_colour", R"({"shape": "rect", "color": "#fff"})", "field 'color'"},
                      BadEntry{"size_not_pair", R"({"shape": "rect", "size": [10]})", "field 'size'"},
                      BadEntry{"size_too_big", R"({"shape": "rect", "size": [10, 5000]})", "field 'size'"},
                      BadEntry{"fractional_size", R"({"shape": "rect", "size": [10.5, 10]})", "field 'size'"},
                      BadEntry{"radius_on_rect", R"({"shape": "rect", "radius": 4})", "field 'radius'"},
                      BadEntry{"radius_too_big", R"({"shape": "rounded", "size": [20, 20], "radius": 11})",
                               "field 'radius'"},
                      BadEntry{"empty_emoji", R"({"emoji": ""})", "field 'emoji'"},
                      BadEntry{"emoji_scale", R"({"emoji": "x", "scale": 3})", "field 'scale'"},
                      BadEntry{"border_without_width", R"({"shape": "rect", "border": {"color": "#000000"}})",
                               "field 'border'"},
                      BadEntry{"border_colour", R"({"shape": "circle", "border": {"color": 3, "width": 2}})",
                               "field 'border.color'"},
                      BadEntry{"triangle_direction", R"({"shape": "triangle", "direction": "north"})",
                               "field 'direction'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteFile, HostileFilesAreOneLocatedErrorAndNoSprite) {
    // Each of these once stopped every rendering (an exception of the JSON library, a stack
    // overflow) or was let through (the last of two names won, a size wrapped round).
    const std::string deep = std::string(80000, '[') + std::string(80000, ']');
    const std::pair<std::string, std::string> cases[] = {
        {R"({"sprites": {"a": {"shape": "rect"}, "a": {"shape": "circle"}}})",
         "s.json: /sprites/a: duplicate key"},
        {R"({"sprites": {"a": {"shape": "rect", "shape": "circle"}}})",
         "s.json: /sprites/a/shape: duplicate key"},
        {"{\"sprites\": {\n \"a\": {\"shape\": \"rect\",}\n}}",
         "s.json:2:24: syntax error: unexpected '}'; expected string literal"},
        {R"({"sprites": {"a": {"shape": "rect", "radius": 1e999}}})",
         "s.json:1:51: number out of range: 1e999"},
        {R"({"sprites": {"a": )" + deep + "}}",
         "s.json: "
         "/sprites/a/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 levels"},
        {R"({"sprites": {"a": {"shape": "rect", "size": [4294967297, 2]}}})",
         "s.json: sprite 'a': field 'size': each side must be 1 to 1024 pixels, got [4294967297,2]"},
        {R"({"sprites": {")" + std::string(5000, 'n') + R"(": {"shape": "oval"}}})",
         "s.json: sprite '" + std::string(40, 'n') +
             "…': field 'shape': expected one of rect, rounded, circle, ring, triangle, got \"oval\""},
        {R"({"sprites": {"a": {"shape": "rect", "size": ")" + std::string(5000, 'x') + R"("}}})",
         "s.json: sprite 'a': field 'size': expected [width, height] in whole pixels, got "
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…"},
    };
    for (const auto& [text, message] : cases) {
        engine::SpriteDefs defs = ParseSpriteDefs(text, "s.json");
        EXPECT_TRUE(defs.sprites.empty()) << message;
        // The whole list is compared, which fixes both the exact wording and the fact that there
        // is one message.
        EXPECT_EQ(defs.errors, std::vector<std::string>{message});
    }
}

TEST(SpriteFile, MissingSpritesAndUnknownFieldsAreReported) {
    // Without its "sprites" key the file is an error, even though it is valid JSON.
    engine::SpriteDefs noSprites = ParseSpriteDefs(R"({"sprite": {}})", "s.json");
    ASSERT_EQ(noSprites.errors.size(), 1u);
    EXPECT_NE(noSprites.errors[0].find("\"sprites\""), std::string::npos);

    engine::SpriteDefs unknown =
        ParseSpriteDefs(R"({"sprites": {"a": {"shape": "rect", "colour": "#ffffff"}}})", "s.json");
    // An unknown field is only a warning, so a misspelt optional field does not make the entry
    // fail.
    EXPECT_TRUE(unknown.errors.empty());
    ASSERT_EQ(unknown.warnings.size(), 1u);
    EXPECT_NE(unknown.warnings[0].find("sprite 'a': unknown field 'colour'"), std::string::npos)
        << unknown.warnings[0];
}

TEST_F(SpriteAtlasTest, AnEmojiTheFontLacksIsLoggedOnceAndDrawsNothing) {
    // The parser cannot know what the font holds, so this entry has no parse error and the failure
    // appears in the atlas.
    SpriteAtlas::Current().Load(ParseSpriteDefs(R"({"sprites": {"letter": {"emoji": "Q"}}})", "s.json"));
    EXPECT_EQ(SpriteAtlas::Current().Image("letter"), nullptr);
    // Asking again must give null once more without a second log entry, or a sprite drawn each
    // frame would flood the journal; the count of 1 below proves it.
    EXPECT_EQ(SpriteAtlas::Current().Image("letter"), nullptr);
    EXPECT_EQ(engine.context().Journal().Count("Sprite 'letter' cannot be drawn", 0, engine::LogLevel::Error),
              1u);
}

struct ShapeCase {
    const char* name;
    const char* entry;
    int x, y;     // a pixel of the image
    bool visible; // its alpha is high (true) or zero (false)
};

// The fixture already derives from the gtest Test class, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base and make its members
// ambiguous.
class ShapeRaster : public SpriteAtlasTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRaster, CoversWhatTheShapeSays) {
    const ShapeCase& c = GetParam();
    SpriteAtlas::Current().Load(
        ParseSpriteDefs(std::string(R"({"sprites": {"s": )") + c.entry + "}}", "s.json"));
    const engine::SpriteImage* img = SpriteAtlas::Current().Image("s");
    ASSERT_NE(img, nullptr);
    // Rows are stored one after another, so pixel (32, 4) of an image 64 wide is number 4 * 64 +
    // 32 = 288, and its alpha is byte 288 * 4 + 3 = 1155.
    uint8_t alpha = img->levels[0].rgba[(size_t(c.y) * img->width() + c.x) * 4 + 3];
    // Covered pixels need not reach a full 255, but a pixel outside must be exactly 0, so the
    // points are picked clear of the shape's edge.
    if (c.visible)
        EXPECT_GT(alpha, 240);
    else
        EXPECT_EQ(alpha, 0);
}

// The points are chosen for a 64 by 64 image except where a size is given. With radius 16, pixel
// (1, 1) lies about 20 from the corner's arc centre and so outside. In the ring, (32, 4) is about
// 27.5 from the centre, between the inner radius 24 and the outer 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeRaster,
    ::testing::Values(ShapeCase{"rect_corner", R"({"shape": "rect"})", 0, 0, true},
                      ShapeCase{"rounded_corner", R"({"shape": "rounded", "radius": 16})", 1, 1, false},
                      ShapeCase{"rounded_edge", R"({"shape": "rounded", "radius": 16})", 32, 1, true},
                      ShapeCase{"circle_centre", R"({"shape": "circle"})", 32, 32, true},
                      ShapeCase{"circle_corner", R"({"shape": "circle"})", 4, 4, false},
                      ShapeCase{"ellipse_side", R"({"shape": "circle", "size": [64, 32]})", 2, 16, true},
                      ShapeCase{"ring_hole", R"({"shape": "ring", "thickness": 8})", 32, 32, false},
                      ShapeCase{"ring_band", R"({"shape": "ring", "thickness": 8})", 32, 4, true},
                      ShapeCase{"triangle_up_tip", R"({"shape": "triangle"})", 32, 3, true},
                      ShapeCase{"triangle_up_top_corner", R"({"shape": "triangle"})", 3, 3, false},
                      ShapeCase{"triangle_up_base", R"({"shape": "triangle"})", 3, 62, true},
                      ShapeCase{"triangle_right_tip", R"({"shape": "triangle", "direction": "right"})", 60,
                                32, true},
                      ShapeCase{"triangle_right_back_corner",
                                R"({"shape": "triangle", "direction": "right"})", 60, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteAtlasTest, BordersAndTintsColourThePixels) {
    SpriteAtlas::Current().Load(ParseSpriteDefs(
        R"({"sprites": {"b": {"shape": "rect", "color": "#ff0000", "border": {"color": "#0000ff", "width": 4}}}})",
        "s.json"));
    const engine::SpriteImage* img = SpriteAtlas::Current().Image("b");
    ASSERT_NE(img, nullptr);
    // Points at the red byte of a pixel, so index 0 is red and index 2 is blue.
    auto at = [&](int x, int y) { return &img->levels[0].rgba[(size_t(y) * img->width() + x) * 4]; };
    // Column 1 lies within the 4-pixel border on the left, while (32, 32) is well inside it.
    EXPECT_EQ(at(1, 32)[2], 255); // blue border
    EXPECT_EQ(at(1, 32)[0], 0);
    EXPECT_EQ(at(32, 32)[0], 255); // red inside
    EXPECT_EQ(at(32, 32)[2], 0);
    // The slice equals the border width here.
    EXPECT_EQ(img->slice, 4) << "a rect's border is kept when stretched";
}

} // namespace
