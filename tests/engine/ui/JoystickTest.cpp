/*
 * Checks which direction a joystick reports: first how a raw vector is shaped by axis limits, dead
 * zone, snapping and length, then which input source wins. The table suite feeds each vector in
 * through the input override and reads it back with Direction(). The other suite shares one
 * joystick, built in its fixture, and drives it with keys, a pointer drag and the override, all
 * set on the scene's input(). The pointer helpers run a frame themselves, while a change of the
 * override is read back at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.hpp"
#include "engine/ui/Joystick.hpp"

namespace {

using engine::AxisOptions;
using engine::Joystick;
using engine::Vec2;

struct SnapCase {
    const char* name;
    Vec2 raw;
    bool snapX, snapY;
    AxisOptions axes;
    float deadZone;
    Vec2 expected;
};

class JoystickShaping : public test::UiScene, public ::testing::WithParamInterface<SnapCase> {};

// Through the scenario override, so the whole reading path is exercised.
TEST_P(JoystickShaping, OverrideReadsShapedAndSnapped) {
    const SnapCase& c = GetParam();
    Joystick* j = Joystick::Create(canvasObject->transform(), "joystick", {0.5f, 1}, {0, -200});
    j->snapX = c.snapX;
    j->snapY = c.snapY;
    j->axisOptions = c.axes;
    j->deadZone = c.deadZone;
    input().joystickOverrideActive = true;
    input().joystickOverride = c.raw;
    Vec2 d = j->Direction();
    EXPECT_NEAR(d.x, c.expected.x, 1e-5) << c.name;
    EXPECT_NEAR(d.y, c.expected.y, 1e-5) << c.name;
    // Compared with d rather than with the table, so the single-axis readers must agree with
    // Direction() itself.
    EXPECT_FLOAT_EQ(j->Horizontal(), d.x);
    EXPECT_FLOAT_EQ(j->Vertical(), d.y);
}

// Snapping goes by angle: {0.3, 0.9} lies about 18 degrees off vertical and loses its x, while
// {0.5, 0.9} at about 29 degrees keeps both axes and reads {1, 1}, which is not normalised. With a
// single axis only the sign counts, so x = 0.1 becomes 1. The dead zone includes its edge: length
// 0.2 at dead zone 0.2 reads zero, and 0.3 passes through without being rescaled.
INSTANTIATE_TEST_SUITE_P(
    Table, JoystickShaping,
    ::testing::Values(
        SnapCase{"nearVerticalSnapsToStraightUp", {0.3f, 0.9f}, true, true, AxisOptions::Both, 0, {0, 1}},
        SnapCase{"diagonalSnapsToBoth", {0.5f, 0.9f}, true, true, AxisOptions::Both, 0, {1, 1}},
        SnapCase{"nearHorizontalSnapsToRight", {0.9f, 0.2f}, true, true, AxisOptions::Both, 0, {1, 0}},
        SnapCase{"downLeft", {-0.7f, -0.7f}, true, true, AxisOptions::Both, 0, {-1, -1}},
        SnapCase{"onlyXSnaps", {0.3f, 0.9f}, true, false, AxisOptions::Both, 0, {0, 0.9f}},
        SnapCase{"onlyYSnaps", {0.3f, 0.9f}, false, true, AxisOptions::Both, 0, {0.3f, 1}},
        SnapCase{"longVectorNormalised", {2, 0}, false, false, AxisOptions::Both, 0, {1, 0}},
        SnapCase{
            "diagonalKeysNormalised", {1, 1}, false, false, AxisOptions::Both, 0, {0.70710677f, 0.70710677f}},
        SnapCase{"insideUnitUntouched", {0.6f, -0.8f}, false, false, AxisOptions::Both, 0, {0.6f, -0.8f}},
        SnapCase{"belowDeadZone", {0.1f, 0.1f}, true, true, AxisOptions::Both, 0.2f, {0, 0}},
        SnapCase{"atDeadZone", {0.2f, 0}, false, false, AxisOptions::Both, 0.2f, {0, 0}},
        SnapCase{"pastDeadZone", {0.3f, 0}, false, false, AxisOptions::Both, 0.2f, {0.3f, 0}},
        SnapCase{"horizontalOnlySnapsToSign", {0.1f, 0.9f}, true, true, AxisOptions::Horizontal, 0, {1, 0}},
        SnapCase{"verticalOnlyDropsX", {0.9f, -0.3f}, false, false, AxisOptions::Vertical, 0, {0, -0.3f}},
        SnapCase{"restStaysRest", {0, 0}, true, true, AxisOptions::Both, 0, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class JoystickSources : public test::UiScene {
protected:
    // Anchor {0.5, 1} is the middle of the canvas's bottom edge, and -280 moves up from it because
    // canvas y runs down: 1280 - 280 = 1000.
    JoystickSources() {
        // 200 wide, centred at (360, 1000).
        joystick = Joystick::Create(canvasObject->transform(), "joystick", {0.5f, 1}, {0, -280}, 200);
        Frames(1);
    }
    // Gestures are given as offsets from here. Half the width is 100, so an offset of 50 reads as
    // 0.5.
    Vec2 centre{360, 1000};
    Joystick* joystick;
};

TEST_F(JoystickSources, DragOnItBeatsKeysAndOverrideBeatsBoth) {
    input().keyAxis = {0, 1};
    Frames(1);
    EXPECT_EQ(joystick->Direction(), (Vec2{0, 1})) << "keys when nothing drags";

    Press(centre + Vec2{50, 0});
    EXPECT_TRUE(joystick->IsDragging());
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-5) << "the press alone moves it";
    EXPECT_NEAR(joystick->Vertical(), 0, 1e-5);
    // 150 is beyond the radius of 100, so the reading stops at 1 and the handle at 100 from the
    // middle.
    MoveTo(centre + Vec2{0, -150}); // up, past the rim
    EXPECT_NEAR(joystick->Vertical(), 1, 1e-5) << "canvas y down is joystick y up";
    EXPECT_NEAR(joystick->Horizontal(), 0, 1e-5);
    EXPECT_EQ(joystick->handle->anchoredPosition, (Vec2{0, -100})) << "the handle at the rim";

    // The pointer is still down here, and no frame runs between setting the override and reading
    // it.
    input().joystickOverrideActive = true;
    input().joystickOverride = {-1, 0};
    EXPECT_EQ(joystick->Direction(), (Vec2{-1, 0})) << "a scenario overrides a live drag";
    // Switched off before the release, or it would hide the return to the keys, which still hold
    // {0, 1}.
    input().joystickOverrideActive = false;

    Release(centre + Vec2{0, -150});
    EXPECT_FALSE(joystick->IsDragging());
    EXPECT_EQ(joystick->Direction(), (Vec2{0, 1})) << "back to the keys";
    input().keyAxis = {};
    Frames(1);
    EXPECT_EQ(joystick->handle->anchoredPosition, (Vec2{0, 0}));
}

TEST_F(JoystickSources, HiddenJoystickReadsRestFromEverySource) {
    input().keyAxis = {1, 0};
    // Starts a drag that is still held when the object is hidden, so keys and drag both have
    // something to report.
    Press(centre + Vec2{60, 0});
    joystick->gameObject().SetActive(false);
    EXPECT_EQ(joystick->Direction(), (Vec2{0, 0}));
    input().joystickOverrideActive = true;
    input().joystickOverride = {0, 1};
    EXPECT_EQ(joystick->Direction(), (Vec2{0, 0}));
    input().joystickOverrideActive = false;
    Release(centre);
    joystick->gameObject().SetActive(true);
    EXPECT_FALSE(joystick->IsDragging()) << "the drag ended with the hiding";
    // The keys were held all along, so they read again as soon as the joystick is shown.
    EXPECT_EQ(joystick->Direction(), (Vec2{1, 0}));
}

// Records what the joystick reads inside each fixed step. The pointer has to be set as the
// component is added, because FixedUpdate uses it unchecked.
struct FixedReader : engine::Component {
    Joystick* joystick = nullptr;
    std::vector<Vec2> seen;
    void FixedUpdate() override { seen.push_back(joystick->Direction()); }
};

TEST_F(JoystickSources, FixedStepSeesThisFramesInput) {
    auto* reader =
        Make("reader")->AddComponentWith<FixedReader>([&](FixedReader& r) { r.joystick = joystick; });
    engine.context().Time().fixedDeltaTime = 1.0f / 60;
    Frames(1);
    // Drops readings from before the override, so front() is the first fixed step of the very
    // frame that follows the change.
    reader->seen.clear();
    input().joystickOverrideActive = true;
    input().joystickOverride = {0, 1};
    Frames(1);
    ASSERT_FALSE(reader->seen.empty());
    EXPECT_EQ(reader->seen.front(), (Vec2{0, 1}));
}

} // namespace
