/*
 * Checks how a rect follows from anchors, pivot, position, size and scale down a chain of parents,
 * in canvas units with y running down. The table places one child in a fixed parent, and the other
 * tests build small trees for scale, plain objects in between, insets and a world space canvas.
 * Rects are read straight after the fields are set, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "UiScene.hpp"
#include "engine/core/Camera.hpp"

namespace {

using UiScene = test::UiScene;

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

// The size is the anchors' span of the parent plus sizeDelta: stretched over 200 with -20 gives
// 180. The pivot is the point of the child that lands on the anchor point plus the position.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected; // inside a parent at (100, 200), 200 x 100
};

class RectLayout : public test::UiScene, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectLayout, PlacesChildInParentByAnchorsPivotAndOffsets) {
    const AnchorCase& c = GetParam();
    auto* parent = Box("parent", nullptr, {100, 200, 200, 100});
    auto* child = Make("child", &parent->transform())->AddComponent<RectTransform>();
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;
    child->anchoredPosition = c.position;
    child->sizeDelta = c.sizeDelta;
    ExpectRect(child->CanvasRect(), c.expected, c.name);
    // Contains is probed at the middle of the expected rect and one unit left of its left edge.
    Vec2 inside{c.expected.x + c.expected.w / 2, c.expected.y + c.expected.h / 2};
    EXPECT_TRUE(child->Contains(inside)) << c.name;
    EXPECT_FALSE(child->Contains({c.expected.x - 1, inside.y})) << c.name;
}

// For bottom-right, the parent's corner (300, 300) plus (-10, -5) is (290, 295). The pivot {1, 1}
// puts the child's own bottom right corner there, so its top left is (260, 265).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        AnchorCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {175, 240, 50, 20}},
        AnchorCase{"top-left", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 30}, {110, 205, 30, 30}},
        AnchorCase{"bottom-right", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {30, 30}, {260, 265, 30, 30}},
        AnchorCase{
            "stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 205, 180, 90}},
        AnchorCase{"top strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}, {100, 210, 200, 40}},
        AnchorCase{"middle band, pivot bottom-left",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0, 1},
                   {5, 0},
                   {-10, 20},
                   {105, 230, 190, 20}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "top-left"
        // becomes top_left. Names must still differ after this.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(UiScene, ScaleAppliesAboutPivotAndCarriesToChildren) {
    auto* parent = Box("parent", nullptr, {100, 200, 200, 100});
    parent->transform().SetLocalScale({2, 2, 1}); // pivot (0,0): grows right and down
    ExpectRect(parent->GetComponent<RectTransform>()->CanvasRect(), {100, 200, 400, 200}, "scaled parent");
    // The parent's scale doubles the offset as well as the size: 100 + 2 * 10 = 120, 200 + 2 * 5 =
    // 210, and 30 becomes 60.
    auto* child = Box("child", &parent->transform(), {10, 5, 30, 30});
    ExpectRect(child->GetComponent<RectTransform>()->CanvasRect(), {120, 210, 60, 60},
               "child of scaled parent");

    // Anchors, pivot and position keep their defaults, which centre the child in its parent.
    auto* centred = Make("centred", &parent->transform())->AddComponent<RectTransform>();
    centred->sizeDelta = {50, 20};
    centred->transform().SetLocalScale({0.5f, 0.5f, 1});
    // Centre of the parent's visual rect (300, 300); 50x20 times 2 (parent) times 0.5 (own).
    ExpectRect(centred->CanvasRect(), {275, 290, 50, 20}, "scaled about a centred pivot");
}

TEST_F(UiScene, ObjectWithoutRectTransformTakesParentRectAndOutsideCanvasIsEmpty) {
    auto* parent = Box("parent", nullptr, {100, 200, 200, 100});
    auto* plain = Make("plain", &parent->transform());
    auto* grandChild = Box("grandChild", &plain->transform(), {0, 0, 10, 10});
    ExpectRect(grandChild->GetComponent<RectTransform>()->CanvasRect(), {100, 200, 10, 10},
               "through a plain object");

    auto* loose = Make("loose")->AddComponent<RectTransform>();
    ExpectRect(loose->CanvasRect(), {0, 0, 0, 0}, "no canvas above");
    EXPECT_EQ(loose->canvas(), nullptr);
}

TEST_F(UiScene, StretchLeavesTheGivenInsets) {
    auto* parent = Box("parent", nullptr, {100, 200, 200, 100});
    auto* rt = Make("s", &parent->transform())->AddComponent<RectTransform>();
    // The insets go left, top, right, bottom: 200 - 10 - 30 = 160 wide and 100 - 20 - 40 = 40
    // high.
    rt->Stretch(10, 20, 30, 40);
    ExpectRect(rt->CanvasRect(), {110, 220, 160, 40}, "stretch");
}

TEST_F(UiScene, WorldSpaceCanvasRectSeenThroughTheMainCamera) {
    auto* cam = Make("Main Camera")->AddComponent<engine::Camera>(); // orthographic size 5 at the origin
    cam->gameObject().SetTag("MainCamera");
    auto* worldCanvasObject = Make("WorldCanvas");
    worldCanvasObject->transform().SetPosition({1, 2, 0});
    auto* wc = worldCanvasObject->AddComponent<engine::Canvas>();
    wc->renderMode = engine::RenderMode::WorldSpace;
    wc->worldUnitsPerPixel = 0.01f;
    wc->size = {100, 50};
    auto* full = Make("full", &worldCanvasObject->transform())->AddComponent<RectTransform>();
    full->Stretch();
    // Canvas units take no account of where the canvas stands in the world, but the screen rect
    // does. The camera's origin falls on screen point (360, 640), so the left edge is 360 + 0.5 *
    // 128 = 424 and the top edge 640 - 2.25 * 128 = 352.
    ExpectRect(full->CanvasRect(), {0, 0, 100, 50}, "canvas units");
    // World x 0.5..1.5, y 1.75..2.25; the camera shows 128 canvas units per world unit.
    ExpectRect(full->ScreenRect(), {424, 352, 128, 64}, "screen");
}

} // namespace
