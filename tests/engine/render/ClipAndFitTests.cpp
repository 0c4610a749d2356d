// What a player sees of a scroll view and of labels: a scrolled view's content is cut at the
// viewport's edges (a picture and a text partly inside show only their inside part, in the
// screenshot as in the window, which share the renderer), and label text is fitted to its box with
// the real fonts, wrapping between words only and shrinking down to its floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiScene.hpp"
#include "RenderTestFixture.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/render/CollectDrawList.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/RenderScreenshot.hpp"
#include "engine/render/TextFitter.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kCardRed = Color::Rgb(220, 30, 30);
constexpr Color kPanel = Color::Rgb(20, 60, 20);
constexpr Color kClipBackground = Color::Rgb(30, 30, 40);

class ScrollClip : public test::UiScene {
protected:
    ScrollClip() {
        // The camera only gives the canvas its background.
        engine::GameObject* cam = Make("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->backgroundColor = kClipBackground;
        // A viewport of 400 x 300 at (160, 400), its content 400 x 900, and below it (drawn before
        // it) nothing but the background.
        viewport = ImageBox("Viewport", nullptr, {160, 400, 400, 300});
        viewport->color = kPanel;
        viewport->gameObject().AddComponent<engine::RectMask>();
        content = Box("Content", &viewport->transform(), {0, 0, 400, 900});
        scroll = viewport->gameObject().AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->content = content->GetComponent<engine::RectTransform>();
        // A red card straddling the viewport's bottom edge once scrolled by 100: content y 300..500.
        card = ImageBox("Card", &content->transform(), {50, 300, 300, 200});
        card->color = kCardRed;
        name = Box("Name", &content->transform(), {0, 380, 400, 60})->AddComponent<engine::Label>();
        name->text = "WWWWWWWW";
        name->fontSize = 50;
        name->color = Color::White();
        Frames(1);
    }
    engine::RenderedImage Shot() { return engine::RenderSceneImage(720, 1280); }

    engine::Image* viewport = nullptr;
    engine::GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Image* card = nullptr;
    engine::Label* name = nullptr;
};

TEST_F(ScrollClip, ContentPartlyInsideIsCutAtTheViewportAndWhollyOutsideIsNotDrawn) {
    content->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -100};
    Frames(1);
    engine::RenderedImage img = Shot();
    // The card's inside part (viewport y 400..700, card from 600) shows; below the viewport the
    // background shows where the card continues.
    EXPECT_TRUE(test::PixelIs(img.Pixel(360, 650), kCardRed)) << test::PixelHex(img.Pixel(360, 650));
    for (int y : {702, 720, 790})
        EXPECT_TRUE(test::PixelIs(img.Pixel(360, y), kClipBackground))
            << "y " << y << ": " << test::PixelHex(img.Pixel(360, y));
    // The name line (canvas y 680..740) is cut too: ink above the edge, none below it.
    int inkAbove = 0, inkBelow = 0;
    for (int y = 670; y < 750; ++y)
        for (int x = 160; x < 560; ++x) {
            const uint32_t p = img.Pixel(x, y);
            if (((p >> 8) & 0xFF) > 200 && ((p >> 16) & 0xFF) > 200) (y < 700 ? inkAbove : inkBelow)++;
        }
    EXPECT_GT(inkAbove, 0) << "the part of the name inside the viewport is drawn";
    EXPECT_EQ(inkBelow, 0) << "nothing of the name is drawn below the viewport";

    // The draw list says why: both commands carry the viewport as their clip.
    engine::DrawList list;
    engine::CollectDrawList(scene(), list);
    int clipped = 0;
    for (const auto& item : list.Canvas()) {
        const engine::DrawClip& clip = item.isText ? item.text.clip : item.sprite.clip;
        if (!clip.active) continue;
        ++clipped;
        EXPECT_EQ(clip.center, (Vec2{360, 550}));
        EXPECT_EQ(clip.size, (Vec2{400, 300}));
    }
    EXPECT_EQ(clipped, 3) << "the card, its name, and the viewport's own image (which its mask leaves whole)";

    // Scrolled so far that the card lies wholly above the viewport: nothing of it is submitted.
    content->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -600};
    Frames(1);
    list.Clear();
    engine::CollectDrawList(scene(), list);
    ASSERT_EQ(list.Canvas().size(), 1u) << "only the viewport draws";
    EXPECT_EQ(list.Canvas()[0].sprite.color, kPanel);
}

// ---- text fitting -------------------------------------------------------------------------------

engine::DrawTextCmd Cmd(const std::string& text, Vec2 size, float fontSize, float minFontSize) {
    engine::DrawTextCmd c;
    c.text = text;
    c.size = size;
    c.fontSize = fontSize;
    c.minFontSize = minFontSize;
    c.color = Color::White();
    return c;
}

class TextFit : public test::RenderFixture {};

TEST_F(TextFit, WrapsBetweenWordsAndShrinksALongWordOrATallTextDownToTheFloor) {
    struct Case {
        const char* name;
        std::string text;
        Vec2 box;
        float fontSize, minFontSize;
        bool fits;
        bool shrinks;
        size_t lines; // 0: any
    };
    const Case cases[] = {
        {"fits_as_it_is", "Build", {300, 60}, 32, 20, true, false, 1},
        {"wraps_between_words", "The ghost is attacking. Get into bed", {300, 200}, 32, 20, true, false, 0},
        {"long_word_shrinks_instead_of_breaking", "Unlimited", {120, 60}, 40, 16, true, true, 1},
        {"six_digit_number_stays_on_one_line", "100084", {90, 50}, 40, 16, true, true, 1},
        {"too_many_lines_shrink", "one two three four five six", {120, 80}, 40, 12, true, true, 0},
        {"floor_reached_still_overflows", "Incomprehensibilities", {60, 40}, 40, 30, false, true, 1},
        {"no_floor_no_shrinking", "Unlimited", {120, 60}, 40, 0, false, false, 1},
    };
    for (const Case& c : cases) {
        const engine::FittedText f =
            engine::TextFitter::FitCanvas(Cmd(c.text, c.box, c.fontSize, c.minFontSize), 1);
        EXPECT_EQ(f.fits, c.fits) << c.name;
        EXPECT_EQ(f.pixelSize < c.fontSize, c.shrinks) << c.name << " at " << f.pixelSize;
        EXPECT_GE(f.pixelSize, c.minFontSize > 0 ? c.minFontSize : c.fontSize) << c.name;
        if (c.lines) {
            EXPECT_EQ(f.lines.size(), c.lines) << c.name;
        }
        if (f.fits) {
            EXPECT_LE(f.width, c.box.x + 0.5f) << c.name;
            EXPECT_LE(f.height, c.box.y + 0.5f) << c.name;
        }
        // Every line holds whole words of the text.
        std::string joined;
        for (const std::string& l : f.LineTexts())
            joined += (joined.empty() ? "" : " ") + l;
        EXPECT_EQ(joined, c.text) << c.name;
    }
}

TEST_F(TextFit, TheRendererDrawsTheFittedSize) {
    // "Unlimited" in a box that holds it only at a smaller size: the ink stays inside the box.
    engine::DrawTextCmd c = Cmd("Unlimited", {160, 60}, 48, 16);
    c.center = {360, 640};
    engine::DrawList list;
    list.Text(engine::DrawSpace::Canvas, c);
    engine::OffscreenRenderer out(720, 1280);
    ASSERT_TRUE(out.ok());
    out.Render(list, camera);
    engine::RenderedImage img = out.Read();
    int left = 720, right = 0;
    for (int y = 600; y < 680; ++y)
        for (int x = 0; x < 720; ++x)
            if (!test::PixelIs(img.Pixel(x, y), kBackground, 40))
                left = std::min(left, x), right = std::max(right, x);
    ASSERT_LT(left, right) << "something is drawn";
    EXPECT_GE(left, 360 - 80 - 1);
    EXPECT_LE(right, 360 + 80 + 1);
}

} // namespace
