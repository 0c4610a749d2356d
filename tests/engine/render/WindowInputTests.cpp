/*
 * Feeds window events into WindowInput and checks the pointer, axis and back state it writes to
 * Input. Positions go from window points to a 720 by 1280 canvas, so SetGeometry must come before
 * pointer events. WindowInput remembers which finger or mouse holds the pointer and which keys are
 * down, whereas Input carries the result, and its EndFrame clears the one-frame edges.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.hpp"
#include "engine/render/WindowInput.hpp"

namespace {

using engine::Direction;
using engine::Input;
using engine::Vec2;
using engine::WindowInput;

struct GeometryCase {
    const char* name;
    int windowW, windowH, pixelW, pixelH;
    Vec2 windowPoint;
    Vec2 canvas;
};

class WindowToCanvas : public ::testing::TestWithParam<GeometryCase> {};

// The canvas is scaled to fit and centred. A 450 by 800 window has scale 0.625, so x 225 becomes
// 360. Points in a bar are not clamped: with a 140-point bar and scale 0.5, x 70 gives (70 - 140)
// / 0.5 = -140.
TEST_P(WindowToCanvas, MapsThroughTheLetterboxedCanvas) {
    const GeometryCase& c = GetParam();
    WindowInput w;
    w.SetGeometry(c.windowW, c.windowH, c.pixelW, c.pixelH);
    Vec2 p = w.WindowToCanvas(c.windowPoint);
    EXPECT_NEAR(p.x, c.canvas.x, 0.01);
    EXPECT_NEAR(p.y, c.canvas.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowToCanvas,
    ::testing::Values(GeometryCase{"portrait_exact", 450, 800, 450, 800, {225, 400}, {360, 640}},
                      GeometryCase{"portrait_corner", 450, 800, 450, 800, {0, 0}, {0, 0}},
                      // Twice the pixels per point: the same point is the same canvas place.
                      GeometryCase{"high_dpi", 450, 800, 900, 1600, {450, 800}, {720, 1280}},
                      // A wide window: the canvas (scale 0.5) is centred with 140-point bars.
                      GeometryCase{"pillarbox", 640, 640, 640, 640, {140, 0}, {0, 0}},
                      GeometryCase{"pillarbox_right", 640, 640, 640, 640, {500, 640}, {720, 1280}},
                      GeometryCase{"in_the_bar", 640, 640, 640, 640, {70, 320}, {-140, 640}},
                      // A tall window: bars above and below.
                      GeometryCase{"letterbox", 360, 1000, 360, 1000, {180, 180}, {360, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class WindowInputTest : public ::testing::Test {
protected:
    // Window, pixels and canvas have equal sizes here, so mouse positions are canvas positions and
    // finger fractions just multiply by 720 and 1280.
    WindowInputTest() { w.SetGeometry(720, 1280, 720, 1280); }
    WindowInput w;
    Input in;
};

TEST_F(WindowInputTest, ATouchAndItsSyntheticMouseEventsMakeOneTap) {
    w.FingerDown(in, 7, {0.5f, 0.25f});
    // The touch has already pressed the pointer at (360, 320), so the mouse copies of it must
    // change nothing.
    w.MouseButton(in, {360, 320}, true, /*fromTouch=*/true);
    w.MouseMotion(in, {360, 320}, true);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_TRUE(in.pointerPressedThisFrame);
    EXPECT_EQ(in.pointerPosition, (Vec2{360, 320}));
    in.EndFrame();
    w.FingerUp(in, 7, {0.5f, 0.25f});
    EXPECT_TRUE(in.pointerReleasedThisFrame);
    EXPECT_FALSE(in.pointerHeld);
    in.EndFrame();
    // Sent a frame late on purpose: the finger has let go by then, so only the fromTouch flag
    // marks this release as a copy.
    w.MouseButton(in, {360, 320}, false, true);
    EXPECT_FALSE(in.pointerReleasedThisFrame) << "the synthetic release is not a second tap";
    EXPECT_FALSE(in.pointerPressedThisFrame);
}

TEST_F(WindowInputTest, OnlyTheFirstFingerDrivesThePointer) {
    w.FingerDown(in, 1, {0.1f, 0.1f});
    w.FingerDown(in, 2, {0.9f, 0.9f});
    w.FingerMotion(in, 2, {0.8f, 0.8f});
    EXPECT_EQ(in.pointerPosition, (Vec2{72, 128}));
    // Lifting a finger that does not own the pointer must not release it.
    w.FingerUp(in, 2, {0.8f, 0.8f});
    EXPECT_TRUE(in.pointerHeld);
    w.FingerMotion(in, 1, {0.2f, 0.1f});
    EXPECT_EQ(in.pointerPosition, (Vec2{144, 128}));
    w.FingerUp(in, 1, {0.2f, 0.1f});
    EXPECT_FALSE(in.pointerHeld);
}

TEST_F(WindowInputTest, MouseAndTouchDoNotInterleave) {
    w.MouseButton(in, {100, 100}, true, false);
    w.FingerDown(in, 3, {0.5f, 0.5f}); // ignored: the mouse holds the pointer
    EXPECT_EQ(in.pointerPosition, (Vec2{100, 100}));
    // The ignored finger's release is ignored too, or it would end the mouse's press.
    w.FingerUp(in, 3, {0.5f, 0.5f});
    EXPECT_TRUE(in.pointerHeld);
    w.MouseMotion(in, {120, 100}, false);
    w.MouseButton(in, {120, 100}, false, false);
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_EQ(in.pointerPosition, (Vec2{120, 100}));
    // The press position stays where the button went down while the pointer moves on.
    EXPECT_EQ(in.pointerPressPosition, (Vec2{100, 100}));
}

TEST_F(WindowInputTest, DirectionKeysMakeTheAxisUntilEveryKeyOfADirectionIsUp) {
    // Key codes tell apart two keys of one direction; each is tracked by itself, so Up lasts until
    // both have been released.
    const int kW = 26, kUp = 82, kLeft = 80;
    w.DirectionKey(in, Direction::Up, kW, true);
    w.DirectionKey(in, Direction::Up, kUp, true);
    w.DirectionKey(in, Direction::Left, kLeft, true);
    EXPECT_EQ(in.keyAxis, (Vec2{-1, 1}));
    w.DirectionKey(in, Direction::Up, kW, false);
    EXPECT_EQ(in.keyAxis, (Vec2{-1, 1})) << "Up is still held";
    w.DirectionKey(in, Direction::Up, kUp, false);
    EXPECT_EQ(in.keyAxis, (Vec2{-1, 0}));
    w.DirectionKey(in, Direction::Right, 79, true);
    EXPECT_EQ(in.keyAxis, (Vec2{0, 0})) << "opposite keys cancel";
    // Up was already released, but Left and Right are still down and cancel out, so the axis reads
    // zero before and after this call.
    w.ReleaseAll(in);
    EXPECT_EQ(in.keyAxis, (Vec2{0, 0}));
}

TEST_F(WindowInputTest, TheStickWinsPastItsDeadZoneAndPointsUpPositive) {
    w.Stick(in, 0.1f, -0.1f); // inside the dead zone
    EXPECT_EQ(in.keyAxis, (Vec2{0, 0}));
    // This is a full tilt of length 1, and the y sign is flipped so that up is positive in the
    // axis.
    w.Stick(in, 0.6f, -0.8f); // gamepads report up as negative
    EXPECT_NEAR(in.keyAxis.x, 0.6f, 1e-6);
    EXPECT_NEAR(in.keyAxis.y, 0.8f, 1e-6);
    w.DirectionKey(in, Direction::Down, 81, true);
    // Keys and stick are weighed axis by axis: Down gives -1 and beats the stick's 0.8, while x
    // has no key and keeps 0.6.
    EXPECT_NEAR(in.keyAxis.y, -1.0f, 1e-6) << "a held key is stronger than a partial stick";
    EXPECT_NEAR(in.keyAxis.x, 0.6f, 1e-6);
}

TEST_F(WindowInputTest, BackIsAOneFrameEdge) {
    w.Back(in);
    EXPECT_TRUE(in.backPressedThisFrame);
    in.EndFrame();
    EXPECT_FALSE(in.backPressedThisFrame);
}

} // namespace
