/*
 * Checks which of two nested scroll views receives a drag: a vertical list or the horizontal pager
 * around it. Build makes the hierarchy, Drag feeds pointer input frame by frame and leaves the
 * pointer down, and Release ends the gesture. Tests therefore look at the dragging state between
 * Drag and Release, and at the content positions for the distance scrolled. The direction is
 * settled by the first movement and holds until the pointer is released.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/ui/KYRInnerScrollRect.hpp"
#include "support/EngineFixture.hpp"

namespace {

// A horizontal pager (400 × 400 on screen, content 800 wide) holding a vertical list (400 × 400,
// content 800 tall), both centred on the screen so that either can move both ways.
class InnerScroll : public test::EngineFixture {
protected:
    // With withPager false, the list hangs directly on the canvas, and outer and pagerContentRect
    // stay null. Parents are made before their children, so the list already has its ancestors
    // when its scroll component is added.
    void Build(bool withPager) {
        Make("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Transform* listParent = &canvas->transform();
        if (withPager) {
            engine::GameObject* pager = Make("Pager", &canvas->transform());
            pager->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
            engine::GameObject* pagerContent = Make("PagerContent", &pager->transform());
            pagerContentRect = pagerContent->AddComponent<engine::RectTransform>();
            pagerContentRect->Place({0.5f, 0.5f}, {0, 0}, {800, 400});
            outer = pager->AddComponentWith<engine::ScrollRect>([&](engine::ScrollRect& s) {
                s.horizontal = true;
                s.vertical = false;
                s.content = pagerContentRect;
            });
            // Puts the list inside the pager's content, so the search for an outer view has to
            // climb two levels: List, PagerContent, Pager.
            listParent = &pagerContent->transform();
        }
        engine::GameObject* list = Make("List", listParent);
        list->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
        engine::GameObject* listContent = Make("ListContent", &list->transform());
        listContentRect = listContent->AddComponent<engine::RectTransform>();
        listContentRect->Place({0.5f, 0.5f}, {0, 0}, {400, 800});
        listContent->AddComponent<engine::Image>();
        inner = list->AddComponentWith<KYRInnerScrollRect>([&](KYRInnerScrollRect& s) {
            s.horizontal = false;
            s.vertical = true;
            s.content = listContentRect;
        });
        Frames(1);
    }
    // The press gets a frame of its own, then the way is covered in four equal steps. From {360,
    // 640} to {280, 660} a step is (-20, +5), and that first step already decides the direction.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        engine::Input& in = engine.context().InputState();
        in.PointerDown(from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            // Dividing by 4.0f keeps the fraction; at i = 4 it is exactly 1, so the last move
            // lands on the end point.
            in.PointerMove(from + (to - from) * (i / 4.0f));
            Frames(1);
            moves.push_back({PagerX(), ListY()});
        }
    }
    void Release(engine::Vec2 at) {
        engine.context().InputState().PointerUp(at);
        Frames(1);
    }
    // Without a pager there is no content to read, and 0 stands for "not scrolled".
    float PagerX() const { return pagerContentRect ? pagerContentRect->anchoredPosition.x : 0; }
    float ListY() const { return listContentRect->anchoredPosition.y; }

    engine::ScrollRect* outer = nullptr;
    KYRInnerScrollRect* inner = nullptr;
    engine::RectTransform* pagerContentRect = nullptr;
    engine::RectTransform* listContentRect = nullptr;
    std::vector<engine::Vec2> moves;
};

TEST_F(InnerScroll, FindsTheNearestScrollViewAmongItsAncestors) {
    Build(true);
    // The link made while the list started must agree with a fresh search.
    EXPECT_EQ(inner->outerScroll.Get(), outer);
    EXPECT_EQ(inner->FindParentScrollView(), outer);
}

TEST_F(InnerScroll, MostlyHorizontalDragScrollsTheOuterViewOnly) {
    Build(true);
    // 80 across against 20 up, so the pager wins. Its content follows the whole 80, including the
    // step that decided the direction, and stays within the 200 it can move either way: (800 -
    // 400) / 2.
    Drag({360, 640}, {280, 660});
    EXPECT_TRUE(inner->sendToOuter);
    EXPECT_TRUE(outer->IsDragging());
    EXPECT_FALSE(inner->IsDragging());
    EXPECT_FLOAT_EQ(PagerX(), -80);
    EXPECT_FLOAT_EQ(ListY(), 0);
    Release({280, 660});
    // The flag is cleared on release, so the next drag is judged afresh.
    EXPECT_FALSE(inner->sendToOuter);
    EXPECT_FALSE(outer->IsDragging());
}

TEST_F(InnerScroll, MostlyVerticalDragScrollsTheInnerViewAndEndsTheOuterDrag) {
    Build(true);
    // 20 across against 80 down: the list takes the drag, and the pager must not be left in a
    // dragging state although it is the outer view.
    Drag({360, 640}, {380, 560});
    EXPECT_FALSE(inner->sendToOuter);
    EXPECT_FALSE(outer->IsDragging());
    EXPECT_TRUE(inner->IsDragging());
    EXPECT_FLOAT_EQ(ListY(), -80);
    EXPECT_FLOAT_EQ(PagerX(), 0);
    Release({380, 560});
    EXPECT_FALSE(inner->IsDragging());
}

TEST_F(InnerScroll, DirectionIsDecidedOnTheFirstDragEventAndATieIsVertical) {
    Build(true);
    // The first movement is diagonal (a tie); the drag then turns horizontal but stays vertical.
    engine::Input& in = engine.context().InputState();
    in.PointerDown({360, 640});
    Frames(1);
    // Moves 20 right and 20 down. Equal distances do not count as horizontal, so the list gets the
    // drag.
    in.PointerMove({380, 620});
    Frames(1);
    // 80 to the left with no change in height. A fresh decision here would move the pager; instead
    // the list keeps its -20 from the first move.
    in.PointerMove({300, 620});
    Frames(1);
    EXPECT_FALSE(inner->sendToOuter);
    EXPECT_FLOAT_EQ(PagerX(), 0);
    EXPECT_FLOAT_EQ(ListY(), -20);
    Release({300, 620});
}

TEST_F(InnerScroll, WithoutAnOuterViewItIsAPlainScrollView) {
    Build(false);
    EXPECT_EQ(inner->outerScroll.Get(), nullptr);
    // An equal 80 both ways. With no outer view the list handles it alone, and as it scrolls only
    // vertically, just the 80 down shows.
    Drag({360, 640}, {280, 560});
    EXPECT_FLOAT_EQ(ListY(), -80);
    Release({280, 560});
}

TEST_F(InnerScroll, OtherButtonsAreIgnored) {
    Build(true);
    // The handlers are called directly because the Drag helper has no way to name a button. The
    // movement is purely horizontal, which with the main button would have gone to the pager.
    engine::PointerEventData data;
    data.button = 1;
    data.pressPosition = {360, 640};
    data.position = {280, 640};
    inner->OnInitializePotentialDrag(data);
    inner->OnBeginDrag(data);
    inner->OnDrag(data);
    // Still false, so an ignored button does not leave a half-begun drag for the next gesture to
    // pick up.
    EXPECT_FALSE(inner->enteringDrag);
    EXPECT_FALSE(outer->IsDragging());
    EXPECT_FALSE(inner->IsDragging());
    EXPECT_FLOAT_EQ(PagerX(), 0);
}

} // namespace
