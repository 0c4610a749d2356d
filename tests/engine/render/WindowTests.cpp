/*
 * Opens a real window on a demo scene, runs it for a limited number of frames and has it save what
 * it showed. BuildDemo fills the scene with world sprites and with small components that put text
 * and images on the canvas through the draw list. Both tests skip without a display; the automatic
 * one checks the frame count and image size, the other is for looking at.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "PngTestReader.hpp"
#include "RenderTestFixture.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/render/RenderScreenshot.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/Window.hpp"

namespace {

// Draws a label through the draw list, as the UI toolkit's labels do.
class TestLabel : public engine::Component, public engine::Drawable {
public:
    ENGINE_COMPONENT(TestLabel, engine::Component)
    engine::DrawTextCmd cmd;
    // Canvas space places the command in the fixed canvas, apart from the world sprites that the
    // camera shows.
    void Draw(engine::DrawList& out) override { out.Text(engine::DrawSpace::Canvas, cmd); }
};

// Draws one canvas sprite, as the UI toolkit's images do.
class TestImage : public engine::Component, public engine::Drawable {
public:
    ENGINE_COMPONENT(TestImage, engine::Component)
    engine::DrawSpriteCmd cmd;
    void Draw(engine::DrawList& out) override { out.Sprite(engine::DrawSpace::Canvas, cmd); }
};

class WindowTest : public test::RenderFixture {
protected:
    // Builds on the fixture's camera and must run before the window opens. World positions are in
    // the camera's units, canvas positions in canvas units.
    void BuildDemo() {
        camera->orthographicSize = 6;
        const char* floors[] = {"floor", "floor_alt"};
        for (int y = -4; y <= 4; ++y)
            for (int x = -3; x <= 3; ++x) {
                // The lowest bit of x + y alternates between neighbours like a chessboard. It
                // works for negative sums too: -3 + -4 = -7 has its lowest bit set and picks the
                // second sprite.
                auto* f = MakeSprite("Floor", floors[(x + y) & 1], {float(x), float(y)}, {1, 1},
                                     engine::Color::White());
                // Floor tiles and items overlap, so they are put on separate sorting layers.
                f->sortingLayer = engine::SortingLayer::Floor;
            }
        struct Thing {
            const char* sprite;
            engine::Vec2 at;
            float size;
        };
        // The bed and the sleeping person share a position and a layer, which gives the scene an
        // overlap that the layer alone does not order.
        for (Thing t :
             {Thing{"bed", {-2, 2}, 1.4f}, Thing{"person_sleep", {-2, 2}, 0.8f}, Thing{"door", {0, 4}, 1.2f},
              Thing{"weapon", {2, 2}, 1}, Thing{"gaming", {2, 0}, 1}, Thing{"stone", {-2, 0}, 1},
              Thing{"ghost0", {0, -2.5f}, 1.3f}, Thing{"explosion", {1.2f, -2}, 0.8f}}) {
            auto* s = MakeSprite(t.sprite, t.sprite, t.at, {t.size, t.size}, engine::Color::White());
            s->sortingLayer = engine::SortingLayer::Items;
        }
        // Adds one image component per call. Fill and amount default to an unfilled, whole sprite,
        // so just the bar and the clock pass them.
        auto image = [&](const char* sprite, engine::Vec2 at, engine::Vec2 size,
                         engine::Color color = engine::Color::White(),
                         engine::FillMethod fill = engine::FillMethod::None, float amount = 1) {
            auto* i = Make(sprite)->AddComponent<TestImage>();
            i->cmd.sprite = sprite;
            i->cmd.center = at;
            i->cmd.size = size;
            i->cmd.color = color;
            i->cmd.fill = fill;
            i->cmd.fillAmount = amount;
        };
        auto label = [&](const char* text, engine::Vec2 at, engine::Vec2 size, float fontSize,
                         engine::TextAlign align = engine::TextAlign::Center) {
            auto* l = Make("Label")->AddComponent<TestLabel>();
            l->cmd.text = text;
            l->cmd.center = at;
            l->cmd.size = size;
            l->cmd.fontSize = fontSize;
            l->cmd.align = align;
        };
        image("panel", {360, 110}, {680, 180});
        label("Wave <color=#ffd54a><b>1/99</b></color>\nThe ghost is coming...", {360, 110}, {600, 140}, 44);
        image("heart", {70, 250}, {64, 64});
        label("<b>5</b>", {150, 250}, {100, 60}, 40, engine::TextAlign::Left);
        image("coin", {470, 250}, {56, 56});
        label("1,250", {580, 250}, {160, 60}, 36, engine::TextAlign::Left);
        image("bar_bg", {360, 330}, {600, 28});
        // Same centre and size as its background, with 0.65 of the width filled: 390 of 600 units.
        image("bar_fill", {360, 330}, {600, 28}, engine::Color::White(), engine::FillMethod::Horizontal,
              0.65f);
        image("joystick_base", {160, 1110}, {240, 240});
        image("joystick_knob", {200, 1080}, {110, 110});
        image("button_green", {540, 1110}, {260, 110});
        label("<b>Build</b>", {540, 1110}, {240, 90}, 44);
        image("circle", {640, 960}, {110, 110}, engine::Color::Rgb(0, 0, 0, 140));
        // The radial fill covers 0.7 of a full turn, 252 degrees, over a half-transparent dark
        // circle.
        image("clock", {640, 960}, {80, 80}, engine::Color::White(), engine::FillMethod::Radial360, 0.7f);
    }
};

TEST_F(WindowTest, RunsFramesAndCapturesWhatItShows) {
    // Comes before any setup, because without a display the run could not succeed and the test
    // should count as skipped, not failed.
    if (!engine::Window::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run to include this test)";
    BuildDemo();
    engine::WindowOptions options;
    options.audio = false;
    options.maxFrames = 5;
    options.screenshotOnExit = ::testing::TempDir() + "/window.png";
    int frames = 0;
    // Counts frames and also serves as a backstop: if the limit of 5 failed to end the run, this
    // would stop it after 100 and the count check would report it, instead of the test hanging.
    options.beforeFrame = [&](engine::Engine&) { return ++frames <= 100; };
    ASSERT_EQ(engine::Window::Run(engine, options), 0);
    EXPECT_EQ(frames, 5);
    test::PngImage img = test::ReadPngFile(options.screenshotOnExit);
    // At least, not exactly: a high-density display has more pixels than window points, so the
    // capture can be larger.
    EXPECT_GE(img.width, 450);
    EXPECT_GE(img.height, 800);
}

// Not run by default: opens a window with a small demo scene for a person to look at, and writes
// what the window showed to $SOMNIVORE_DEMO_PNG (default /tmp/somnivore-window-demo.png);
// $SOMNIVORE_DEMO_FRAMES and $SOMNIVORE_DEMO_SIZE ("800x600") change the run.
TEST_F(WindowTest, DISABLED_Demo) {
    if (!engine::Window::HasDisplay()) GTEST_SKIP() << "no display";
    BuildDemo();
    engine::WindowOptions options;
    const char* frames = std::getenv("SOMNIVORE_DEMO_FRAMES");
    // Unset gives 120 frames. Text that is not a number reads as 0, which the frame step takes as
    // no limit.
    options.maxFrames = frames ? std::strtoull(frames, nullptr, 10) : 120;
    // Each number is written as it is matched, so "800" alone changes the width and leaves the
    // default height.
    if (const char* size = std::getenv("SOMNIVORE_DEMO_SIZE")) // e.g. 800x600
        std::sscanf(size, "%dx%d", &options.width, &options.height);
    const char* out = std::getenv("SOMNIVORE_DEMO_PNG");
    // Run writes this file as it ends, and the headless picture goes beside it under the same name
    // with an added suffix.
    options.screenshotOnExit = out ? out : "/tmp/somnivore-window-demo.png";
    EXPECT_EQ(engine::Window::Run(engine, options), 0);
    // The same scene headless, for comparing the two paths by eye.
    engine::RenderScreenshot(options.screenshotOnExit + ".headless.png");
}

} // namespace
