/*
 * Builds small UI trees, collects the draw commands they submit and compares the commands' fields
 * with values worked out by hand. Screen-space canvases fill the Canvas list and world-space ones
 * the World list, so a test also checks that the other list stays empty where that matters.
 * Nothing is rendered. Collect walks the scene anew at each call, so a change made between two
 * calls shows up without running a frame.
 */
#include <gtest/gtest.h>

#include "UiScene.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"

namespace {

using engine::DrawList;
using engine::Vec2;

class Drawing : public test::UiScene {
protected:
    // What the renderer does: every active, enabled Drawable in depth-first order.
    DrawList Collect() {
        DrawList out;
        scene().ForEachObject(
            [&](engine::GameObject& g) {
                if (!g.activeInHierarchy()) return;
                // One object may hold several components that draw, so all of them are tried. The
                // cast leaves out those that are not Drawable.
                for (auto& c : g.components())
                    if (auto* d = dynamic_cast<engine::Drawable*>(c.get()); d && c->isActiveAndEnabled())
                        d->Draw(out);
            },
            false);
        return out;
    }
};

TEST_F(Drawing, ScreenSpaceImageSubmitsItsRectangleColourFillAndCanvasOrder) {
    canvas->sortingOrder = 7;
    engine::Image* img = ImageBox("dial", nullptr, {100, 200, 60, 40});
    img->sprite = {"circle"};
    img->color = {1, 0.5f, 0, 1};
    img->fillMethod = engine::FillMethod::Radial360;
    img->fillAmount = 0.3f;
    img->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    DrawList dl = Collect();
    ASSERT_EQ(dl.Canvas().size(), 1u);
    EXPECT_TRUE(dl.World().empty());
    const auto& cmd = dl.Canvas()[0].sprite;
    EXPECT_EQ(cmd.sprite, "circle");
    // The command carries the centre, not the corner: 100 + 60 / 2 = 130 and 200 + 40 / 2 = 220.
    EXPECT_EQ(cmd.center, (Vec2{130, 220}));
    EXPECT_EQ(cmd.size, (Vec2{60, 40}));
    // The group's alpha of 0.5 multiplies the image's alpha of 1 and leaves the other channels
    // alone.
    EXPECT_EQ(cmd.color, (engine::Color{1, 0.5f, 0, 0.5f}));
    EXPECT_EQ(cmd.fill, engine::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(cmd.fillAmount, 0.3f);
    EXPECT_EQ(cmd.order, 7);
}

TEST_F(Drawing, HiddenThingsSubmitNothing) {
    engine::Image* img = ImageBox("img", nullptr, {0, 0, 10, 10});
    // Alpha is put back to 1 before the next case, and the canvas is enabled again before the
    // last, so each empty list has a single cause.
    img->color.a = 0;
    EXPECT_TRUE(Collect().Canvas().empty()) << "fully transparent";
    img->color.a = 1;
    canvas->SetEnabled(false);
    EXPECT_TRUE(Collect().Canvas().empty()) << "disabled canvas";
    canvas->SetEnabled(true);
    img->gameObject().transform().SetParent(nullptr);
    EXPECT_TRUE(Collect().Canvas().empty()) << "outside any canvas";
}

TEST_F(Drawing, LabelTextScalesWithItsObject) {
    auto* go = Box("label", nullptr, {0, 0, 200, 50});
    go->transform().SetLocalScale({1.5f, 1.5f, 1});
    auto* label = go->AddComponent<engine::Label>();
    label->text = "<b>3</b>";
    label->fontSize = 40;
    label->alignment = engine::TextAlign::Left;
    DrawList dl = Collect();
    ASSERT_EQ(dl.Canvas().size(), 1u);
    const auto& t = dl.Canvas()[0];
    ASSERT_TRUE(t.isText);
    // The markup reaches the command unparsed. The scale of 1.5 is already worked into the
    // numbers: font 40 becomes 60, and the 200 x 50 box becomes 300 x 75.
    EXPECT_EQ(t.text.text, "<b>3</b>");
    EXPECT_FLOAT_EQ(t.text.fontSize, 60);
    EXPECT_EQ(t.text.size, (Vec2{300, 75}));
    EXPECT_EQ(t.text.align, engine::TextAlign::Left);
}

TEST_F(Drawing, WorldSpaceCanvasDrawsIntoTheWorldWithItsSortingKeys) {
    auto* wco = Make("HealthBar");
    wco->transform().SetPosition({2, 3, 0});
    auto* wc = wco->AddComponent<engine::Canvas>();
    wc->renderMode = engine::RenderMode::WorldSpace;
    wc->size = {100, 20};
    // The canvas is 100 x 20 pixels, so 1 x 0.2 world units centred on (2, 3), and spans x from
    // 1.5 to 2.5. Its left half runs from 1.5 to 2.0, which gives the centre 1.75 and width 0.5
    // expected below.
    wc->worldUnitsPerPixel = 0.01f;
    wc->sortingLayer = 2;
    wc->sortingOrder = 4;
    auto* bar = Make("fill", &wco->transform());
    bar->AddComponent<engine::RectTransform>()->Stretch(0, 0, 50, 0); // left half
    bar->AddComponent<engine::Image>();
    auto* text = Make("text", &wco->transform());
    text->AddComponent<engine::RectTransform>()->Stretch();
    text->AddComponent<engine::Label>()->text = "9/14";
    DrawList dl = Collect();
    EXPECT_TRUE(dl.Canvas().empty());
    ASSERT_EQ(dl.World().size(), 2u);
    const auto& s = dl.World()[0].sprite;
    EXPECT_NEAR(s.center.x, 1.75f, 1e-5);
    EXPECT_NEAR(s.center.y, 3.0f, 1e-5);
    EXPECT_NEAR(s.size.x, 0.5f, 1e-5);
    EXPECT_NEAR(s.size.y, 0.2f, 1e-5);
    EXPECT_EQ(s.sortingLayer, 2);
    EXPECT_EQ(s.order, 4);
    // The label keeps its default font size of 32, which is scaled to world units like the
    // lengths.
    EXPECT_NEAR(dl.World()[1].text.fontSize, 32 * 0.01f, 1e-6);
}

TEST_F(Drawing, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    // The lookup is installed on the Image class, not on one image, and tells sprites apart by
    // name.
    engine::Image::SetSpriteAspectLookup(
        [](const engine::Sprite& s) { return s.name == "wide" ? 2.0f : 1.0f; });
    engine::Image* img = ImageBox("img", nullptr, {0, 0, 100, 100});
    img->sprite = {"wide"};
    img->preserveAspect = true;
    DrawList dl = Collect();
    ASSERT_EQ(dl.Canvas().size(), 1u);
    // An aspect of 2 in a 100 x 100 box is limited by the width, so the height is 100 / 2 = 50 and
    // the sprite stays centred.
    EXPECT_EQ(dl.Canvas()[0].sprite.size, (Vec2{100, 50}));
    EXPECT_EQ(dl.Canvas()[0].sprite.center, (Vec2{50, 50}));
}

} // namespace
