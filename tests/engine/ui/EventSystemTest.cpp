/*
 * Checks which object a pointer position reaches and what press, move and release then do to
 * buttons and scroll views. Hits are ordered top-most first, by canvas order and then by place in
 * the tree, and the button is looked up from the first hit towards its parents. Drags past a
 * threshold go to a scroll view instead of becoming taps. Most tests count taps or read the
 * content's anchored position. Near the end, a slow search that tests graphics one at a time
 * serves as the reference for the event system's own answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "UiScene.hpp"
#include "engine/core/Camera.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace {

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vec2;

using UiScene = test::UiScene;

class TopMost : public UiScene {
protected:
    Canvas* SecondCanvas(const char* name, int order) {
        auto* go = Make(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // Tap counters named after where the button is expected to be at the start of a test, not
    // after a canvas.
    int lower = 0, upper = 0;
};

TEST_F(TopMost, LaterSiblingWinsWithinACanvas) {
    Button* a = CountingButton("a", nullptr, {100, 100, 200, 200}, &lower);
    Button* b = CountingButton("b", nullptr, {150, 150, 200, 200}, &upper);
    // The first button covers 100 to 300 on both axes and the second 150 to 350, so (200, 200)
    // lies in both and (120, 120) in the first alone.
    Tap({200, 200}); // both
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    Tap({120, 120}); // only a
    EXPECT_EQ(lower, 1);
    auto hits = events->RaycastAll({200, 200});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &b->gameObject());
    EXPECT_EQ(hits[1], &a->gameObject());
    EXPECT_EQ(events->ButtonAt({200, 200}), b);
}

TEST_F(TopMost, HigherCanvasSortingOrderWinsRegardlessOfSceneOrder) {
    // The canvas made first has order 5 against 0, so it wins although it comes earlier in the
    // scene. At 0 against 0 scene order decides, and at -1 the second canvas wins by its order.
    canvas->sortingOrder = 5;
    CountingButton("a", nullptr, {100, 100, 200, 200}, &upper);
    Canvas* second = SecondCanvas("Second", 0);
    CountingButton("b", &second->transform(), {100, 100, 200, 200}, &lower);
    Tap({150, 150});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    canvas->sortingOrder = 0; // a tie: the canvas later in the scene is on top
    Tap({150, 150});
    EXPECT_EQ(lower, 1);
    canvas->sortingOrder = -1;
    Tap({150, 150});
    EXPECT_EQ(lower, 2);
}

TEST_F(TopMost, AGraphicAboveBlocksUnlessItIsNoRaycastTarget) {
    CountingButton("button", nullptr, {100, 100, 200, 200}, &lower);
    // The panel has no button, yet it still takes the hit. The search for a button climbs the
    // parents of the top-most graphic and does not fall through to graphics beneath it.
    engine::Image* panel = ImageBox("panel", nullptr, {0, 0, 720, 1280});
    Tap({150, 150});
    EXPECT_EQ(lower, 0) << "the panel is top-most there";
    EXPECT_EQ(events->ButtonAt({150, 150}), nullptr);
    panel->raycastTarget = false;
    Tap({150, 150});
    EXPECT_EQ(lower, 1);
    panel->raycastTarget = true;
    panel->gameObject().SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(lower, 2);
}

TEST_F(UiScene, ChildGraphicOfAButtonTapsTheButton) {
    int taps = 0;
    Button* b = CountingButton("b", nullptr, {100, 100, 200, 200}, &taps);
    // The icon covers 150 to 170 on the canvas, so the point tapped below hits it first, and the
    // button is found through its parent.
    ImageBox("icon", &b->transform(), {50, 50, 20, 20});
    Tap({160, 160});
    EXPECT_EQ(taps, 1);
}

TEST_F(UiScene, ATapNeedsPressAndReleaseOverTheSameButton) {
    int a = 0, b = 0;
    CountingButton("a", nullptr, {0, 0, 100, 100}, &a);
    CountingButton("b", nullptr, {200, 0, 100, 100}, &b);
    Press({50, 50});
    // None of these three pairs may count: pressed on one button and released on the other, the
    // same in reverse with a move between, and pressed on nothing.
    Release({250, 50});
    Press({250, 50});
    MoveTo({50, 50});
    Release({50, 50});
    Press({600, 600}); // on nothing
    Release({50, 50});
    EXPECT_EQ(a + b, 0);
    // Pressed and released within one frame: one tap.
    input().PointerDown({50, 50});
    input().PointerUp({50, 50});
    Frames(1);
    EXPECT_EQ(a, 1);
    Frames(3);
    EXPECT_EQ(a, 1) << "each press is handled once";
}

TEST_F(UiScene, PointerOverAControl) {
    engine::Image* img = ImageBox("img", nullptr, {100, 100, 100, 100});
    input().PointerMove({150, 150});
    // No frame runs between the move and the question, so the answer must use the pointer position
    // and the scene as they are now.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    input().PointerMove({300, 300});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    input().PointerMove({150, 150});
    img->raycastTarget = false;
    EXPECT_FALSE(events->IsPointerOverGameObject());
    img->raycastTarget = true;
    canvas->SetEnabled(false);
    EXPECT_FALSE(events->IsPointerOverGameObject()) << "a disabled canvas shows nothing";
    canvas->SetEnabled(true);
    EXPECT_EQ(engine::EventSystem::current(), events);
}

// A scroll view 300 x 400 at (100, 100) whose content, 1000 tall, starts with a button row.
class Scrolling : public UiScene {
protected:
    Scrolling() {
        GameObject* view = Box("view", nullptr, {100, 100, 300, 400});
        // The view's own image makes its area a target, so a press beside the button row still
        // lands on the view.
        view->AddComponent<engine::Image>();
        view->AddComponent<engine::RectMask>();
        content = Box("content", &view->transform(), {0, 0, 300, 1000})->GetComponent<RectTransform>();
        CountingButton("row0", &content->transform(), {0, 0, 300, 80}, &taps);
        scroll = view->AddComponentWith<ScrollRect>([&](ScrollRect& s) {
            // The content is 1000 tall in a view of 400, so it can travel 600. The tests below use
            // that range: a normalized y of 1 means an anchored y of -600.
            s.content = content;
            s.horizontal = false;
        });
    }
    RectTransform* content;
    ScrollRect* scroll;
    int taps = 0;
};

TEST_F(Scrolling, PressDragReleaseOverAButtonScrollsAndDoesNotTap) {
    // The press lands on the button row, which covers canvas y 100 to 180. Moving 100 up turns it
    // into a scroll, so the button must not fire on release. The normalized position is 100 / 600.
    Drag({250, 150}, {250, 50});
    EXPECT_EQ(taps, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -100);
    EXPECT_NEAR(scroll->normalizedPosition().y, 100.0f / 600, 1e-5);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(Scrolling, AWobbleBelowTheThresholdIsStillATap) {
    Press({250, 150});
    // Six units on both axes is about 8.5 in all, which is under the drag threshold.
    MoveTo({256, 156});
    Release({256, 156});
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(Scrolling, ContentStaysCoveringTheViewport) {
    Drag({250, 150}, {250, 450}); // down past the top
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    // One drag moves the content by 350. The first reaches -350, the second would reach -700 and
    // stops at -600, and the third changes nothing.
    Drag({250, 450}, {250, 100}, 3);
    Drag({250, 450}, {250, 100}, 3);
    Drag({250, 450}, {250, 100}, 3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -600) << "the bottom of the content meets the view's";
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "a vertical view never moves sideways";
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -300);
    // With 200 of content in a view of 400 there is no range left to clamp to. A clamp that
    // ignored this case would move the content away from -50.
    content->sizeDelta.y = 200; // shrinks below the viewport: it stays where it is put
    content->anchoredPosition.y = -50;
    Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -50);
}

TEST_F(Scrolling, MaskedContentOutsideTheViewIsNeitherHitNorDrawn) {
    int below = 0;
    CountingButton("far", &content->transform(), {0, 600, 300, 80}, &below); // canvas y 700..780
    // The view ends at canvas y 500, so this point is over the button's rectangle but outside the
    // mask.
    Tap({250, 720});
    EXPECT_EQ(below, 0);
    engine::DrawList dl;
    // Draw is called directly on the image, so the empty list comes from the image heeding the
    // mask and not from a filter in the caller.
    content->transform().Find("far")->gameObject().GetComponent<engine::Image>()->Draw(dl);
    EXPECT_TRUE(dl.Canvas().empty());
    scroll->SetNormalizedPosition({0, 1}); // brings it into view at canvas y 100..180
    Tap({250, 140});
    EXPECT_EQ(below, 1);
}

// Hands horizontal drags to the enclosing scroll view, keeps the others.
struct HandOffScroll : ScrollRect {
    // Must be set before the first drag, since the handlers use it unchecked.
    ScrollRect* outer = nullptr;
    bool toOuter = false, first = false;
    // The direction is not known yet, so the drag begins on both views. The first OnDrag ends it
    // on the one that does not get it.
    void OnBeginDrag(engine::PointerEventData& d) override {
        first = true;
        outer->OnBeginDrag(d);
        ScrollRect::OnBeginDrag(d);
    }
    void OnDrag(engine::PointerEventData& d) override {
        if (first) {
            first = false;
            float dx = std::fabs(d.position.x - d.pressPosition.x),
                  dy = std::fabs(d.position.y - d.pressPosition.y);
            // Compares the distance from the press, not the last step. A move of 150 by 10 goes to
            // the outer view, while an exact diagonal stays here.
            if (dx > dy) {
                toOuter = true;
                ScrollRect::OnEndDrag(d);
            } else {
                outer->OnEndDrag(d);
            }
        }
        if (toOuter)
            outer->OnDrag(d);
        else
            ScrollRect::OnDrag(d);
    }
    void OnEndDrag(engine::PointerEventData& d) override {
        // After a hand-off the outer view is still dragging and must be ended here. The flag is
        // then cleared, so the next drag chooses again. The base call below comes a second time
        // for a handed-off drag, because OnDrag already ended it once.
        if (toOuter) outer->OnEndDrag(d);
        toOuter = false;
        ScrollRect::OnEndDrag(d);
    }
};

class NestedScrolling : public UiScene {
protected:
    NestedScrolling() {
        GameObject* pager = Box("pager", nullptr, {0, 0, 720, 600});
        pager->AddComponent<engine::Image>();
        // The pages are 1440 wide in a pager of 720 and the items 1200 tall in a list of 600, so
        // both views have room to move along their own axis.
        pages = Box("pages", &pager->transform(), {0, 0, 1440, 600})->GetComponent<RectTransform>();
        outer = pager->AddComponentWith<ScrollRect>([&](ScrollRect& s) {
            s.content = pages;
            s.vertical = false;
        });
        GameObject* list = Box("list", &pages->transform(), {0, 0, 720, 600});
        list->AddComponent<engine::Image>();
        items = Box("items", &list->transform(), {0, 0, 720, 1200})->GetComponent<RectTransform>();
        listObject = list;
    }
    // The inner view is added by the test and not by the constructor, so the same tree can be used
    // with the plain class or with a subclass.
    template <class S> S* AddInner() {
        return listObject->AddComponentWith<S>([&](S& s) {
            s.content = items;
            s.horizontal = false;
        });
    }
    GameObject* listObject;
    RectTransform *pages, *items;
    ScrollRect* outer;
};

TEST_F(NestedScrolling, TheInnermostScrollViewGetsTheDrag) {
    AddInner<ScrollRect>();
    Drag({400, 300}, {300, 200}); // diagonal: the inner view is vertical only
    EXPECT_FLOAT_EQ(items->anchoredPosition.y, -100);
    EXPECT_FLOAT_EQ(pages->anchoredPosition.x, 0) << "the outer view never saw the drag";
}

TEST_F(NestedScrolling, ASubclassHandsAlongAxisDragsToTheOuterView) {
    auto* inner = AddInner<HandOffScroll>();
    inner->outer = outer;
    // The drag is 150 across and 10 up. The pages take all of the 150, and the items stay at 0
    // even though the inner view was dragging for a moment.
    Drag({400, 300}, {250, 290}); // mostly horizontal
    EXPECT_FLOAT_EQ(pages->anchoredPosition.x, -150);
    EXPECT_FLOAT_EQ(items->anchoredPosition.y, 0);
    EXPECT_FALSE(outer->IsDragging());
    // The drag is 10 across and 150 up, so it stays with the inner view. The pages keep the -150
    // from the first drag, which shows that the earlier choice was not remembered.
    Drag({400, 300}, {390, 150}); // mostly vertical
    EXPECT_FLOAT_EQ(items->anchoredPosition.y, -150);
    EXPECT_FLOAT_EQ(pages->anchoredPosition.x, -150);
}

TEST_F(UiScene, WorldSpaceCanvasIsHitThroughTheMainCamera) {
    auto* cam = Make("Main Camera")->AddComponent<engine::Camera>();
    cam->gameObject().SetTag("MainCamera");
    GameObject* wco = Make("WorldCanvas");
    auto* wc = wco->AddComponent<Canvas>();
    wc->renderMode = engine::RenderMode::WorldSpace;
    wc->size = {100, 100}; // one world unit square at the origin: 128 screen units
    int taps = 0;
    GameObject* b = Make("button", &wco->transform());
    b->AddComponent<RectTransform>()->Stretch();
    b->AddComponent<engine::Image>();
    b->AddComponent<Button>()->onClick.AddListener([&] { ++taps; });

    engine::Rect r = b->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.w, 128, 1e-3);
    Tap({r.x + r.w / 2, r.y + r.h / 2});
    // The square is 128 wide around (360, 640), so it reaches 64 to each side. An offset of 60 is
    // inside, and the 70 used further down is outside.
    Tap({360 + 60, 640 - 60}); // near a corner, still inside
    EXPECT_EQ(taps, 2);
    Tap({360 + 70, 640});
    EXPECT_EQ(taps, 2) << "outside the world rectangle";

    // Ten world units are 1280 screen units, far more than the square's half width, so the old
    // centre no longer hits it.
    cam->transform().SetPosition({10, 0, 0}); // the canvas leaves the view
    Tap({360, 640});
    EXPECT_EQ(taps, 2);
    cam->transform().SetPosition({0, 0, 0});
    int overlay = 0;
    // The overlay covers (360, 640) as well and takes the tap, so the count of the world button
    // stays at 2.
    CountingButton("overlay", nullptr, {300, 600, 100, 100}, &overlay); // ScreenSpace, above
    Tap({360, 640});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(taps, 2);
}

// Every raycast-target graphic under a point, found the slow way: each graphic of each active
// canvas tested on its own (Graphic::Raycast), canvases top-most first, later graphics first.
std::vector<GameObject*> HitsOneByOne(Vec2 p) {
    std::vector<GameObject*> out;
    std::vector<Canvas*> canvases = Canvas::ActiveInDrawOrder();
    // The canvases come in draw order, bottom first, so walking them backwards starts with the
    // top-most.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        auto local = (*c)->ScreenToCanvas(p);
        // The point has no position on this canvas, so nothing of it can be hit.
        if (!local) continue;
        std::vector<engine::Graphic*> own;
        std::function<void(const GameObject&)> walk = [&](const GameObject& go) {
            if (!go.activeInHierarchy()) return;
            // A nested canvas is in the list in its own right. Descending into it here would count
            // its graphics twice and at the wrong depth.
            if (&go != &(*c)->gameObject() && go.GetComponent<Canvas>()) return;
            for (engine::Graphic* g : go.GetComponents<engine::Graphic>())
                if (g->raycastTarget && g->isActiveAndEnabled()) own.push_back(g);
            // Parents are recorded before their children and siblings in order, which is draw
            // order. Reading the list backwards later gives the top-most first.
            for (const engine::Transform* t : go.transform().children())
                walk(t->gameObject());
        };
        walk((*c)->gameObject());
        // An object with several graphics is to be reported once. Its graphics were recorded one
        // after another, so comparing with the last hit is enough to catch repeats.
        for (auto g = own.rbegin(); g != own.rend(); ++g)
            if ((*g)->Raycast(*local) && (out.empty() || out.back() != &(*g)->gameObject()))
                out.push_back(&(*g)->gameObject());
    }
    return out;
}

// A crowded screen: scaled and stretched parents, a nested canvas above and one below, a mask, a
// world canvas, inactive, disabled and non-target graphics, canvases the points miss entirely.
TEST_F(UiScene, RaycastAllAgreesWithTestingEveryGraphicOnItsOwn) {
    auto* cam = Make("Main Camera")->AddComponent<engine::Camera>();
    cam->gameObject().SetTag("MainCamera");
    GameObject* panel = Box("panel", nullptr, {50, 50, 600, 900});
    // An uneven scale shows up any mix-up between canvas coordinates and the panel's local ones.
    panel->transform().SetLocalScale({0.8f, 1.2f, 1});
    ImageBox("back", &panel->transform(), {0, 0, 600, 900});
    GameObject* row = Box("row", &panel->transform(), {20, 100, 500, 200});
    for (int i = 0; i < 5; ++i)
        ImageBox("cell" + std::to_string(i), &row->transform(), {i * 90.0f, 10, 120, 150});
    // Three cells are taken out in three different ways: an inactive object, a graphic that is no
    // target and a disabled graphic. The first two cells stay and overlap by 30, as they are 120
    // wide and 90 apart.
    row->transform().children()[2]->gameObject().SetActive(false);
    row->transform().children()[3]->gameObject().GetComponent<engine::Image>()->raycastTarget = false;
    row->transform().children()[4]->gameObject().GetComponent<engine::Image>()->SetEnabled(false);
    GameObject* viewport = Box("viewport", &panel->transform(), {20, 400, 300, 200});
    viewport->AddComponent<engine::RectMask>();
    // The image sticks out of the viewport on every side, so the mask decides where it can be hit.
    ImageBox("content", &viewport->transform(), {-50, -50, 500, 600});
    GameObject* above = Box("above", &panel->transform(), {300, 300, 250, 250});
    above->AddComponent<Canvas>()->sortingOrder = 3;
    ImageBox("aboveImage", &above->transform(), {10, 10, 200, 400});
    GameObject* below = Box("below", nullptr, {0, 0, 720, 1280});
    below->AddComponent<Canvas>()->sortingOrder = -2;
    ImageBox("belowImage", &below->transform(), {0, 500, 720, 300});
    for (int i = 0; i < 3; ++i) {
        GameObject* w = Make("world" + std::to_string(i));
        auto* wc = w->AddComponent<Canvas>();
        wc->renderMode = engine::RenderMode::WorldSpace;
        wc->size = {100, 100};
        // The canvases are 1 unit wide and 1.5 apart, which leaves gaps of 0.5. The images reach
        // 80 pixels, or 0.8 units, further left and so cover 0.3 units of the neighbour.
        w->transform().SetPosition({i * 1.5f - 1.5f, -4.5f, 0}); // below the panel
        GameObject* img = Make("image", &w->transform());
        img->AddComponent<RectTransform>()->Stretch(-80, 0, 0,
                                                    0); // reaches beyond its canvas, over its neighbour
        img->AddComponent<engine::Image>();
        img->AddComponent<Button>();
    }
    // Buttons sit on some of the hit objects, on some parents of them, and on nothing above
    // others. This way the button search has to stop at once, climb, or come back empty.
    for (GameObject* go : {&row->transform().children()[1]->gameObject(),
                           &viewport->transform().children()[0]->gameObject(), above, below})
        go->AddComponent<Button>();
    // Steps of 37 and 41 give 20 columns and 32 rows, so 640 points are compared.
    for (float x = 0; x <= 720; x += 37)
        for (float y = 0; y <= 1280; y += 41) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            const std::vector<GameObject*> hits = HitsOneByOne({x, y});
            ASSERT_EQ(events->RaycastAll({x, y}), hits);
            // The top-most hit decides who gets a press.
            Button* expected = hits.empty() ? nullptr : hits.front()->GetComponentInParent<Button>();
            // A top-most hit without a button above it must give null, even when a graphic further
            // down belongs to one.
            ASSERT_EQ(events->ButtonAt({x, y}), expected);
            input().PointerMove({x, y});
            ASSERT_EQ(events->IsPointerOverGameObject(), !hits.empty());
        }
}

// What a query answers follows the scene from one query to the next.
TEST_F(UiScene, ButtonAtFollowsChangesBetweenTwoQueries) {
    // Lives outside the table because the covering case creates it and the loop has to destroy it.
    GameObject* cover = nullptr;
    struct Case {
        const char* change;
        std::function<void(Button&)> apply;
        bool hitAfter; // the button is still the one at its old centre
    };
    const Case cases[] = {
        {"nothing", [](Button&) {}, true},
        {"moved away",
         [](Button& b) {
             b.gameObject().GetComponent<RectTransform>()->anchoredPosition = {400, 600};
         },
         false},
        {"parent scaled",
         [](Button& b) {
             b.transform().parent()->SetLocalScale({0.1f, 0.1f, 1});
         },
         false},
        {"deactivated", [](Button& b) { b.gameObject().SetActive(false); }, false},
        {"parent deactivated", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); },
         false},
        {"graphic disabled",
         [](Button& b) { b.gameObject().GetComponent<engine::Image>()->SetEnabled(false); }, false},
        {"covered",
         [&](Button&) {
             cover = &ImageBox("cover", nullptr, {0, 0, 720, 1280})->gameObject();
         },
         false},
        {"destroyed", [](Button& b) { engine::Destroy(&b.gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject* holder = Box(std::string("holder-") + c.change, nullptr, {0, 0, 720, 1280});
        int taps = 0;
        Button* b = CountingButton("b", &holder->transform(), {100, 100, 100, 100}, &taps);
        // The raw pointer may not be used after the case that destroys the button. The reference
        // reads as null from then on.
        const engine::Ref<Button> ref(b);
        // Asking before the change matters: an answer kept from this query must not be given again
        // after it.
        ASSERT_EQ(events->ButtonAt({150, 150}), b);
        c.apply(*b);
        Frames(1);
        // The null check comes first because a destroyed button would otherwise compare null with
        // null and count as a hit.
        EXPECT_EQ(ref.Get() && events->ButtonAt({150, 150}) == ref.Get(), c.hitAfter);
        engine::Destroy(holder);
        if (cover) engine::Destroy(cover);
        // Cleared so that the next case does not destroy the same object again.
        cover = nullptr;
        Frames(1);
    }
}

} // namespace
