/*
 * Checks that a vertical layout stacks its active children inside its padding, and that it changes
 * its own height only when asked to. The fixture builds a box 300 wide with four entries, one of
 * them inactive. Each test sets its options first and then lets the layout run, through a frame or
 * Rebuild(), before it reads any rect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.hpp"
#include "engine/ui/VerticalLayout.hpp"

namespace {

using engine::Rect;
using engine::RectTransform;

class Stacking : public test::UiScene {
protected:
    Stacking() {
        content = Box("content", nullptr, {100, 100, 300, 10});
        layout = content->AddComponentWith<engine::VerticalLayout>([](engine::VerticalLayout& l) {
            l.spacing = 10;
            l.paddingTop = 5;
            l.paddingLeft = 8;
            l.paddingRight = 12;
            l.paddingBottom = 7;
        });
        for (float h : {50.0f, 80.0f, 40.0f, 30.0f}) {
            auto* e = Make("entry", &content->transform())->AddComponent<RectTransform>();
            e->sizeDelta = {120, h};
            entries.push_back(e);
        }
        // Were it counted, its 40 plus a spacing of 10 would push the last entry from 255 down to
        // 305.
        entries[2]->gameObject().SetActive(false);
    }
    void ExpectRect(const RectTransform* rt, Rect want) {
        Rect r = rt->CanvasRect();
        EXPECT_NEAR(r.x, want.x, 1e-4);
        EXPECT_NEAR(r.y, want.y, 1e-4);
        EXPECT_NEAR(r.w, want.w, 1e-4);
        EXPECT_NEAR(r.h, want.h, 1e-4);
    }
    engine::GameObject* content;
    engine::VerticalLayout* layout;
    std::vector<RectTransform*> entries;
};

TEST_F(Stacking, StacksActiveChildrenTopDownAndFitsItsHeight) {
    layout->fitHeight = true;
    Frames(1);
    // Left is 100 + 8 and top is 100 + 5. The width 300 - 8 - 12 = 280 replaces the entry's own
    // 120, and the next top is 105 + 50 + 10 = 165.
    ExpectRect(entries[0], {108, 105, 280, 50});
    ExpectRect(entries[1], {108, 165, 280, 80});
    ExpectRect(entries[3], {108, 255, 280, 30}); // the inactive entry takes no room
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->CanvasRect().h, 5 + 50 + 10 + 80 + 10 + 30 + 7);
}

TEST_F(Stacking, WithoutExpansionEntriesKeepTheirWidthAtTheLeftPadding) {
    layout->childForceExpandWidth = false;
    entries[1]->pivot = {1, 1}; // a pivot of its own does not change where it lands
    // Applies the new settings at once, without a frame.
    layout->Rebuild();
    ExpectRect(entries[0], {108, 105, 120, 50});
    ExpectRect(entries[1], {108, 165, 120, 80});
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->CanvasRect().h, 10) << "no fitting asked";
}

} // namespace
