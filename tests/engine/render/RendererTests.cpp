/*
 * Renders small scenes or hand-built draw lists off screen and samples pixels at positions worked
 * out from the canvas and camera geometry. Most image tests fill a DrawList, pass it to Draw and
 * look at the result; others go through the scene with RenderScreenshot or RenderSceneImage. Text
 * is judged by the extent and amount of its ink instead of exact glyph shapes. The last tests skip
 * rendering and inspect the commands that CollectDrawList makes from the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PngTestReader.hpp"
#include "RenderTestFixture.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/CanvasViewport.hpp"
#include "engine/render/CollectDrawList.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/RenderScreenshot.hpp"
#include "engine/render/Renderer.hpp"

namespace {

using engine::Color;
using engine::DrawList;
using engine::DrawSpace;
using engine::DrawSpriteCmd;
using engine::DrawTextCmd;
using engine::Vec2;

// These differ from each other and from the background by far more than the pixel tolerance, so a
// matching sample identifies which rectangle is on top.
constexpr Color kRed = Color::Rgb(220, 40, 40);
constexpr Color kGreen = Color::Rgb(40, 200, 60);
constexpr Color kBlue = Color::Rgb(50, 80, 230);

// Builds a command in whichever space the caller submits it to: world units for World, canvas
// units for Canvas. Fields not set here keep the command's defaults.
DrawSpriteCmd Rect(Vec2 center, Vec2 size, Color color, int layer = 0, int order = 0) {
    DrawSpriteCmd c;
    c.center = center;
    c.size = size;
    c.color = color;
    c.sortingLayer = layer;
    c.order = order;
    return c;
}

class RendererTest : public test::RenderFixture {
protected:
    // Each call builds a new renderer, so no cached textures or remembered warnings carry over;
    // tests about those keep their own OffscreenRenderer. The camera is read at the time of the
    // call, so a test may change it between two draws of the same list.
    engine::RenderedImage Draw(const DrawList& list, int w = 720, int h = 1280) {
        engine::OffscreenRenderer out(w, h);
        // An EXPECT, since GoogleTest's ASSERT macros return without a value and cannot be used in
        // a function that returns an image.
        EXPECT_TRUE(out.ok());
        out.Render(list, camera);
        return out.Read();
    }
};

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty vector, so success has to be asserted before two results are compared.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(RendererTest, HeadlessScreenshotIsAValidPngWithTheSpriteWhereItWasDrawn) {
    // A red shape sprite two units wide at the world origin, seen by a camera of size 5: it covers
    // the canvas centre; the corners show the camera's background.
    MakeSprite("Block", "bar", {0, 0}, {2, 2}, kRed);
    const std::string dir = ::testing::TempDir();
    const std::string a = dir + "/shot-a.png", b = dir + "/shot-b.png";
    ASSERT_TRUE(engine::RenderScreenshot(a));
    ASSERT_TRUE(engine::RenderScreenshot(b));
    test::PngImage img = test::ReadPngFile(a);
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    EXPECT_TRUE(Is(img.Pixel(360, 640), kRed)) << Hex(img.Pixel(360, 640));
    EXPECT_TRUE(Is(img.Pixel(5, 5), kBackground)) << Hex(img.Pixel(5, 5));
    EXPECT_TRUE(Is(img.Pixel(714, 1274), kBackground));
    // 2 world units = 256 canvas units at size 5: the edge lies 128 from the centre.
    EXPECT_TRUE(Is(img.Pixel(360 + 120, 640), kRed));
    EXPECT_TRUE(Is(img.Pixel(360 + 136, 640), kBackground));
    // Compares whole files, not just pixels, so anything that varied between runs, such as a time
    // stored in the file, would fail here.
    EXPECT_EQ(ReadBytes(a), ReadBytes(b)) << "the same scene must give the same file";
}

TEST_F(RendererTest, ScreenshotToAnUnwritablePathFailsAndSaysWhere) {
    EXPECT_FALSE(engine::RenderScreenshot("/nonexistent-folder/shot.png"));
    // Exactly one error entry must match the path: silence and repeated reports both fail.
    EXPECT_EQ(engine.context().Journal().Count("/nonexistent-folder/shot.png", 0, engine::LogLevel::Error),
              1u);
}

struct OutputCase {
    int width, height;
};

// RendererTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WorldMapping : public RendererTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(WorldMapping, WorldPointsLandWhereTheCameraPutsThemInAnyOutputSize) {
    const OutputCase oc = GetParam();
    // Camera and point are both off the origin, so a mapping that ignored either would miss. Size
    // 4 shows 8 world units over 1280 canvas units, or 160 per unit. The point is 1.5 right of and
    // 2 below the camera, which puts it at canvas (360 + 240, 640 + 320) = (600, 960).
    camera->transform().SetPosition({1, -1, -10});
    camera->orthographicSize = 4;
    const engine::Vec3 world{2.5f, -3, 0};
    MakeSprite("Dot", "", world.xy(), {0.4f, 0.4f}, kGreen);
    engine::RenderedImage img = engine::RenderSceneImage(oc.width, oc.height);

    // The expected pixel comes from the camera's own mapping followed by the viewport fit, so this
    // checks that the renderer agrees with both. At 1000 x 1280 the side bars are 140 wide and
    // canvas (600, 960) lands on pixel (740, 960).
    const Vec2 canvas = camera->WorldToScreenPoint(world);
    const auto vp = engine::CanvasViewport::Fit(oc.width, oc.height);
    const Vec2 px = vp.ToPixels(canvas);
    EXPECT_TRUE(Is(img.Pixel(int(px.x), int(px.y)), kGreen)) << Hex(img.Pixel(int(px.x), int(px.y)));
    // 0.4 world units at size 4 is 64 canvas units: 40 canvas units off the centre is outside.
    const Vec2 off = vp.ToPixels({canvas.x + 40, canvas.y});
    EXPECT_TRUE(Is(img.Pixel(int(off.x), int(off.y)), kBackground));
    // The bars outside the fitted canvas stay black.
    if (vp.offsetX >= 2) {
        // Samples the first column at mid height, inside the left bar. Outputs with the canvas's
        // own proportions have no bar and skip this check.
        EXPECT_TRUE(Is(img.Pixel(0, oc.height / 2), Color::Black()));
    }
    if (vp.offsetY >= 2) {
        EXPECT_TRUE(Is(img.Pixel(oc.width / 2, 0), Color::Black()));
    }
}

// The first two sizes have the canvas's 9:16 shape and differ only in scale. The next two are too
// wide and get side bars. The last is too tall: its scale is 450 / 720 = 0.625, the canvas takes
// 800 of 1400 rows, and 300 remain above and below.
INSTANTIATE_TEST_SUITE_P(Outputs, WorldMapping,
                         ::testing::Values(OutputCase{720, 1280}, OutputCase{360, 640},
                                           OutputCase{1000, 1280}, OutputCase{720, 900},
                                           OutputCase{450, 1400}));

struct SortCase {
    const char* name;
    DrawSpriteCmd first, second; // submitted in this order, both covering the centre
    // Which colour the centre must show, given that first is submitted before second.
    bool secondOnTop;
};

class WorldSorting : public RendererTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(WorldSorting, LayerThenOrderThenSubmission) {
    const SortCase& c = GetParam();
    DrawList list;
    // Submission order matters here, as it decides the tie case.
    list.Sprite(DrawSpace::World, c.first);
    list.Sprite(DrawSpace::World, c.second);
    engine::RenderedImage img = Draw(list);
    EXPECT_TRUE(Is(img.Pixel(360, 640), c.secondOnTop ? c.second.color : c.first.color))
        << Hex(img.Pixel(360, 640));
}

// Each case sets the deciding key against the weaker ones. In the first, red has layer 1 and order
// -5 while blue has layer 0, order 50 and the later submission, yet red must win. Only when layer
// and order are both equal does the later blue come out on top.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldSorting,
    ::testing::Values(SortCase{"higher_layer_wins_over_order", Rect({0, 0}, {1, 1}, kRed, 1, -5),
                               Rect({0, 0}, {1, 1}, kBlue, 0, 50), false},
                      SortCase{"higher_order_in_a_layer", Rect({0, 0}, {1, 1}, kRed, 2, 3),
                               Rect({0, 0}, {1, 1}, kBlue, 2, 1), false},
                      SortCase{"later_submission_on_ties", Rect({0, 0}, {1, 1}, kRed, 2, 1),
                               Rect({0, 0}, {1, 1}, kBlue, 2, 1), true},
                      SortCase{"negative_layers_below", Rect({0, 0}, {1, 1}, kRed, 0, 0),
                               Rect({0, 0}, {1, 1}, kBlue, -1, 9), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, CanvasDrawsOverTheWorldAndSortsByOrderOnly) {
    DrawList list;
    // Layers are set against orders: green has layer -100 but order 1, blue has layer 100 but
    // order 0. Green on top shows that layers do not count on the canvas.
    list.Sprite(DrawSpace::Canvas, Rect({360, 640}, {100, 100}, kGreen, -100, 1));
    list.Sprite(DrawSpace::Canvas, Rect({360, 640}, {100, 100}, kBlue, 100, 0)); // lower order: beneath
    // Submitted last with high layer and order values, yet it must stay beneath both canvas
    // sprites.
    list.Sprite(DrawSpace::World, Rect({0, 0}, {3, 3}, kRed, 1000, 1000));
    engine::RenderedImage img = Draw(list);
    EXPECT_TRUE(Is(img.Pixel(360, 640), kGreen)) << Hex(img.Pixel(360, 640));
    // 80 units off the centre is outside the canvas squares, which reach 50, but inside the red
    // one: 3 world units at 128 each reach 192.
    EXPECT_TRUE(Is(img.Pixel(360 + 80, 640), kRed));
}

TEST_F(RendererTest, NothingDrawsOutsideTheCanvas) {
    DrawList list;
    list.Sprite(DrawSpace::Canvas, Rect({0, 640}, {400, 400}, kRed)); // half of it left of the canvas
    engine::RenderedImage img = Draw(list, 1000, 1280);               // bars 140 px wide
    // Canvas x = 0 lies at pixel 140, and the rectangle spans canvas -200 to 200. Pixel 150 is
    // canvas 10 and shows it; pixel 130 is canvas -10, within the rectangle but off the canvas, so
    // it must stay black.
    EXPECT_TRUE(Is(img.Pixel(150, 640), kRed));
    EXPECT_TRUE(Is(img.Pixel(130, 640), Color::Black())) << Hex(img.Pixel(130, 640));
}

struct FillCase {
    const char* name;
    engine::FillMethod method;
    // Fraction of the sprite that stays visible, from 0 to 1.
    float amount;
    float rotation;
    // Canvas y grows downwards, so a negative y offset is above the centre.
    Vec2 filledOffset, emptyOffset; // canvas offsets from the centre
};

class Fills : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fills, KeepThePartTheAmountSays) {
    const FillCase& c = GetParam();
    for (const char* sprite : {"", "bar"}) { // a plain rectangle and an atlas sprite fill alike
        DrawList list;
        // The square reaches 100 units each way from the centre, so the unrotated sample offsets
        // fall inside it and an empty sample shows the background only because of the fill.
        DrawSpriteCmd cmd = Rect({360, 640}, {200, 200}, kBlue);
        cmd.sprite = sprite;
        cmd.fill = c.method;
        cmd.fillAmount = c.amount;
        cmd.rotationDeg = c.rotation;
        list.Sprite(DrawSpace::Canvas, cmd);
        engine::RenderedImage img = Draw(list);
        uint32_t filled = img.Pixel(int(360 + c.filledOffset.x), int(640 + c.filledOffset.y));
        uint32_t empty = img.Pixel(int(360 + c.emptyOffset.x), int(640 + c.emptyOffset.y));
        EXPECT_TRUE(Is(filled, kBlue)) << "sprite '" << sprite << "' " << Hex(filled);
        EXPECT_TRUE(Is(empty, kBackground)) << "sprite '" << sprite << "' " << Hex(empty);
    }
}

// Horizontal fills keep the left part: a tenth of 200 is 20 units, from -100 to -80, so -95 is
// filled and -60 is empty. Three quarters of the radial fill cover top right, bottom right and
// bottom left in turn, leaving only the top left empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fills,
    ::testing::Values(
        FillCase{"horizontal_half", engine::FillMethod::Horizontal, 0.5f, 0, {-60, 0}, {60, 0}},
        FillCase{"horizontal_tenth", engine::FillMethod::Horizontal, 0.1f, 0, {-95, 0}, {-60, 0}},
        // Turned a quarter counter-clockwise, the sprite's own left side faces down.
        FillCase{"horizontal_half_rotated", engine::FillMethod::Horizontal, 0.5f, 90, {0, 60}, {0, -60}},
        // From 12 o'clock clockwise: a quarter is the top-right quadrant.
        FillCase{"radial_quarter", engine::FillMethod::Radial360, 0.25f, 0, {50, -50}, {-50, -50}},
        FillCase{"radial_three_quarters", engine::FillMethod::Radial360, 0.75f, 0, {-50, 50}, {-50, -50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, FullyTransparentOrEmptyFillsDrawNothing) {
    DrawList list;
    // Both rectangles are red and cover the sampled point, so either one being drawn would change
    // it. This one has zero alpha; the other is opaque with a fill amount of 0.
    DrawSpriteCmd clear = Rect({360, 640}, {200, 200}, Color{1, 0, 0, 0});
    DrawSpriteCmd empty = Rect({360, 640}, {200, 200}, kRed);
    empty.fill = engine::FillMethod::Horizontal;
    empty.fillAmount = 0;
    list.Sprite(DrawSpace::Canvas, clear);
    list.Sprite(DrawSpace::Canvas, empty);
    EXPECT_TRUE(Is(Draw(list).Pixel(360, 640), kBackground));
}

TEST_F(RendererTest, NineSliceKeepsTheBorderThinWhenStretched) {
    // "button" is 96 x 96 with a 4-pixel border and 28-pixel corners. Stretched to 600 x 100 its
    // border stays about 4 canvas units wide instead of growing to 25.
    DrawList list;
    list.Sprite(DrawSpace::Canvas, [] {
        DrawSpriteCmd c = Rect({360, 640}, {600, 100}, Color::White());
        c.sprite = "button";
        return c;
    }());
    engine::RenderedImage img = Draw(list);
    const Color fill = Color::Rgb(0x4c, 0x8b, 0xf5), border = Color::Rgb(0x2f, 0x6c, 0xd8);
    // The button spans x = 60 to 660, so this sample is 2 units in, on the border. The next is 12
    // units in: plain stretching by 600 / 96 = 6.25 would make the border 25 wide and cover it,
    // while a sliced border of about 4 leaves the fill showing.
    EXPECT_TRUE(Is(img.Pixel(60 + 2, 640), border, 12)) << Hex(img.Pixel(62, 640));
    EXPECT_TRUE(Is(img.Pixel(60 + 12, 640), fill, 6)) << Hex(img.Pixel(72, 640));
    EXPECT_TRUE(Is(img.Pixel(360, 640), fill, 6));
}

TEST_F(RendererTest, AnUnknownSpriteDrawsItsRectangleAndWarnsOnce) {
    DrawList list;
    list.Sprite(DrawSpace::Canvas, [] {
        DrawSpriteCmd c = Rect({360, 640}, {50, 50}, kGreen);
        c.sprite = "no_such_sprite";
        return c;
    }());
    // One renderer draws both frames; calling Draw twice would start afresh each time and could
    // not show that the second frame adds no warning.
    engine::OffscreenRenderer out(720, 1280);
    out.Render(list, camera);
    out.Render(list, camera);
    EXPECT_TRUE(Is(out.Read().Pixel(360, 640), kGreen));
    EXPECT_EQ(engine.context().Journal().Count("no_such_sprite", 0, engine::LogLevel::Warning), 1u);
}

// ---- text ----------------------------------------------------------------------------------------

struct Ink {
    // The bounds start beyond any pixel so that the first ink pixel replaces them. With no ink
    // they keep these values and mean nothing, so look at count first. Right and bottom are
    // inclusive.
    int count = 0, left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    // Channel sums over the ink pixels. A full 720 x 1280 white image gives 921,600 * 255 =
    // 235,008,000, which fits even a 32-bit long.
    long red = 0, green = 0;
};

// Counts a pixel as ink when a colour channel is more than 3 away from the background, so soft
// glyph edges count too. It expects nothing but text in the image, since other drawing would widen
// the bounds.
Ink InkOf(const engine::RenderedImage& img, Color background) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint32_t p = img.Pixel(x, y);
            if (test::PixelIs(p, background)) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            ink.red += (p >> 24) & 0xFF;
            ink.green += (p >> 16) & 0xFF;
        }
    return ink;
}

// Places a box of the given size at the canvas centre, in white at font size 40. World-space tests
// must replace the centre and font size, which are canvas values.
DrawTextCmd Text(const std::string& s, Vec2 size, engine::TextAlign align = engine::TextAlign::Center,
                 bool bold = false) {
    DrawTextCmd t;
    t.text = s;
    t.center = {360, 640};
    t.size = size;
    t.fontSize = 40;
    t.color = Color::White();
    t.align = align;
    t.bold = bold;
    return t;
}

TEST_F(RendererTest, TextWrapsInItsBoxAndAligns) {
    const std::string s = "The ghost is coming to break the door";
    auto inkFor = [&](DrawTextCmd t) {
        DrawList list;
        list.Text(DrawSpace::Canvas, t);
        return InkOf(Draw(list), kBackground);
    };
    Ink wide = inkFor(Text(s, {700, 400}));
    Ink narrow = inkFor(Text(s, {200, 400}));
    ASSERT_GT(wide.count, 0);
    // Wrapping is read from ink height: the 200-unit box must give more than twice the height of
    // the 700-unit box.
    EXPECT_GT(narrow.bottom - narrow.top, 2 * (wide.bottom - wide.top))
        << "narrow boxes wrap into more lines";
    EXPECT_GT(wide.right - wide.left, 400) << "a wide box keeps long lines";
    EXPECT_LE(narrow.right - narrow.left, 200);
    // The narrow box spans x = 260 to 460, so together with the width check this keeps the ink
    // from spilling out on the left.
    EXPECT_GE(narrow.left, 360 - 100);

    Ink left = inkFor(Text("Door", {600, 100}, engine::TextAlign::Left));
    Ink right = inkFor(Text("Door", {600, 100}, engine::TextAlign::Right));
    // A 600-unit box spans x = 60 to 660. The tolerance of 6 leaves room for the blank margin
    // around a glyph.
    EXPECT_NEAR(left.left, 60, 6);
    EXPECT_NEAR(right.right, 660, 6);
    // Vertically centred in the box.
    EXPECT_NEAR((left.top + left.bottom) / 2.0, 640, 12);
}

TEST_F(RendererTest, RichTextColoursAndBoldShowInTheInk) {
    auto inkFor = [&](DrawTextCmd t) {
        DrawList list;
        list.Text(DrawSpace::Canvas, t);
        return InkOf(Draw(list), kBackground);
    };
    Ink plain = inkFor(Text("WWWW", {600, 100}));
    Ink red = inkFor(Text("<color=#ff0000>WWWW</color>", {600, 100}));
    Ink bold = inkFor(Text("<b>WWWW</b>", {600, 100}));
    Ink boldFlag = inkFor(Text("WWWW", {600, 100}, engine::TextAlign::Center, true));
    ASSERT_GT(plain.count, 0);
    // White text has equal red and green sums, a ratio of 1. Edge pixels blended with the
    // background still carry some green, so the test asks for a ratio above 4, not for zero green.
    EXPECT_GT(red.red, 4 * red.green) << "the coloured run is red";
    // Tags drawn as text would add many glyphs and push the count far beyond 5 percent.
    EXPECT_NEAR(double(red.count), double(plain.count), plain.count * 0.05) << "the tags are not drawn";
    EXPECT_GT(bold.count, plain.count * 1.1);
    // The tag and the flag must give the same bold face, hence an exact match.
    EXPECT_EQ(bold.count, boldFlag.count);
}

TEST_F(RendererTest, TextDejaVuHasNoGlyphsForDrawsInTheFallbackFace) {
    auto inkFor = [&](const char* text) {
        DrawList list;
        list.Text(DrawSpace::Canvas, Text(text, {600, 100}));
        return InkOf(Draw(list), kBackground);
    };
    // Without a face for them every ideograph is the same empty box; drawn for real, one stroke
    // (一) carries far less ink than many (龍), and Hangul draws too.
    Ink one = inkFor("一"), dragon = inkFor("龍"), hangul = inkFor("유령");
    ASSERT_GT(one.count, 0);
    // Empty boxes would give both characters equal counts, so a ratio above 3 can only come from
    // real glyphs.
    EXPECT_GT(dragon.count, 3 * one.count);
    EXPECT_GT(hangul.count, one.count);
}

TEST_F(RendererTest, WorldTextScalesWithTheCamera) {
    DrawTextCmd t = Text("Hi", {4, 1});
    // Text() centres on canvas (360, 640); read as world units that would be far out of view.
    t.center = {0, 0};
    t.fontSize = 0.5f; // world units
    DrawList list;
    list.Text(DrawSpace::World, t);
    Ink near = InkOf(Draw(list), kBackground);
    camera->orthographicSize = 10; // twice the view: half the size on screen
    Ink far = InkOf(Draw(list), kBackground);
    ASSERT_GT(far.count, 0);
    // At size 5 a world unit is 128 pixels and the font is 64 pixels high; at size 10 it is 32.
    // The tolerance of 4 absorbs rounding to whole pixels in both heights.
    EXPECT_NEAR(double(near.bottom - near.top), 2.0 * (far.bottom - far.top), 4);
}

TEST_F(RendererTest, TextTexturesAreReusedAndEvictedWhenOverTheLimit) {
    engine::OffscreenRenderer out(720, 1280);
    // At most 4 cached texts; the second limit is set so high that the count is the one that takes
    // effect.
    out.renderer().SetTextCacheLimits(4, 1u << 30);
    DrawList same;
    same.Text(DrawSpace::Canvas, Text("Hearts: 5", {600, 100}));
    out.Render(same, camera);
    EXPECT_EQ(out.renderer().LastFrame().textsRasterised, 1u);
    out.Render(same, camera);
    EXPECT_EQ(out.renderer().LastFrame().textsRasterised, 0u);
    EXPECT_EQ(out.renderer().LastFrame().texts, 1u);

    DrawList many;
    for (int i = 0; i < 10; ++i)
        many.Text(DrawSpace::Canvas, Text("Wave " + std::to_string(i), {600, 100}));
    // Ten different strings exceed the limit of 4 but are all needed in this frame. A size of
    // exactly 10 also means that "Hearts: 5" from the earlier frames has been dropped.
    out.Render(many, camera);
    EXPECT_EQ(out.renderer().LastFrame().textCacheSize, 10u) << "textures used in this frame stay";
    // Now only one text is in use, so the cache can shrink back to its limit. The following frame
    // must find that text still cached.
    out.Render(same, camera);
    EXPECT_LE(out.renderer().LastFrame().textCacheSize, 4u);
    out.Render(same, camera);
    EXPECT_EQ(out.renderer().LastFrame().textsRasterised, 0u) << "the one in use survived the eviction";
}

// ---- collecting --------------------------------------------------------------------------------

TEST_F(RendererTest, CollectDrawListVisitsActiveEnabledDrawablesDepthFirst) {
    auto* a = MakeSprite("A", "a", {0, 0}, {1, 1}, kRed);
    auto* hiddenParent = MakeSprite("Hidden", "hidden", {0, 0}, {1, 1}, kRed);
    auto* child = MakeSprite("Child", "child", {0, 0}, {1, 1}, kRed);
    child->transform().SetParent(&hiddenParent->transform());
    auto* b = MakeSprite("B", "b", {0, 0}, {1, 1}, kRed);
    auto* bChild = MakeSprite("BChild", "bchild", {0, 0}, {1, 1}, kRed);
    bChild->transform().SetParent(&b->transform());
    auto* disabled = MakeSprite("Disabled", "disabled", {0, 0}, {1, 1}, kRed);
    // Deactivates only the parent object; its child is still active itself but must vanish with
    // it. The next line disables just the component, leaving its object active.
    hiddenParent->gameObject().SetActive(false);
    disabled->SetEnabled(false);
    (void)a;
    DrawList list;
    engine::CollectDrawList(scene(), list);
    std::vector<std::string> names;
    for (const auto& item : list.World())
        names.push_back(item.sprite.sprite);
    // Compares the order as well as the names: a parent comes before its child, and siblings keep
    // the order in which they were made.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "bchild"}));
}

TEST_F(RendererTest, SpriteRendererDrawsAtItsTransformScaledAndSorted) {
    auto* s = MakeSprite("Ghost", "ghost0", {2, 3}, {1.5f, 1}, kBlue);
    // Scale multiplies the sprite size per axis: 1.5 * 2 = 3 and 1 * -1 = -1. The negative height
    // must reach the command as it is, while flipX travels as its own flag.
    s->transform().SetLocalScale({2, -1, 1});
    s->transform().SetRotationZ(30);
    s->flipX = true;
    s->sortingLayer = 200;
    s->sortingOrder = 7;
    DrawList list;
    engine::CollectDrawList(scene(), list);
    // Asserted before the list is indexed; it also shows that the camera object adds no drawable.
    ASSERT_EQ(list.World().size(), 1u);
    const DrawSpriteCmd& c = list.World()[0].sprite;
    EXPECT_EQ(c.sprite, "ghost0");
    EXPECT_EQ(c.center, (Vec2{2, 3}));
    EXPECT_EQ(c.size, (Vec2{3, -1}));
    EXPECT_FLOAT_EQ(c.rotationDeg, 30);
    EXPECT_TRUE(c.flipX);
    EXPECT_EQ(c.sortingLayer, 200);
    EXPECT_EQ(c.order, 7);
    EXPECT_EQ(c.color, kBlue);
}

} // namespace
