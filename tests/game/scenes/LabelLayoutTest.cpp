// The layout check of every label a player can meet: the home scene, the second-mode match with its
// ghost selection, and the first-mode match, with
// every panel (shown or waiting hidden: HUD, build menus of each slot kind and of a built item,
// game-over, restart, exit, error, heart and unlimited panels, pop-ups over the room), in English and
// in each language shipped under resources/Language, at the window's smallest size. A label fails
// when its text, fitted as the renderer fits it, overflows its rectangle even at the floor size, or
// when a line ends inside a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/CanvasViewport.hpp"
#include "engine/render/TextFitter.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRItemView.hpp"
#include "game/scenes/FirstModeScene.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/SecondModeScene.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/ui/ChoosePlayerPanel.hpp"
#include "support/BuiltScenes.hpp"

namespace {

// The languages a device can ask for that have a file, and English, which has none.
std::vector<std::string> ShippedLanguages() {
    const char* candidates[] = {"Vietnamese",         "Japanese", "Korean",
                                "Chinese Simplified", "Spanish",  "Portuguese"};
    std::vector<std::string> out{"English"};
    const std::filesystem::path dir = std::filesystem::path(engine::Resources::Root()) / "Language";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        std::string language;
        for (const char* c : candidates)
            if (KYRLocalizationSystem::FileNameFor(c) == stem) language = c;
        EXPECT_FALSE(language.empty())
            << "no device language reads " << entry.path() << ": add it to the check's candidates";
        if (!language.empty()) out.push_back(language);
    }
    return out;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t';
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::string w;
    for (char c : s) {
        if (IsSpace(c)) {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

// Whether the UTF-8 text ends (or begins) with a character of a script that breaks between any two
// characters; such a boundary is no broken word.
bool BreakableEdge(const std::string& s, bool atEnd) {
    if (s.empty()) return true;
    size_t i = 0;
    if (atEnd) {
        i = s.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            --i;
    }
    return static_cast<unsigned char>(s[i]) >= 0xE2; // U+2000 and above: ideographs, kana, fullwidth
}

struct Problem {
    std::string where, language, text, why;
};

class LabelLayoutCheck {
public:
    LabelLayoutCheck(std::string language, float pixelsPerUnit)
        : m_language(std::move(language)), m_scale(pixelsPerUnit) {}

    // Every label of the scene that holds text, active or waiting hidden.
    void CheckScene(engine::Scene& scene, const std::string& state) {
        const engine::Camera* camera = engine::Camera::main();
        scene.ForEachObject([&](engine::GameObject& go) {
            if (engine::Label* l = go.GetComponent<engine::Label>()) Check(*l, camera, state);
        });
    }
    const std::vector<Problem>& Problems() const { return m_problems; }
    size_t Checked() const { return m_checked.size(); }

private:
    void Check(const engine::Label& label, const engine::Camera* camera, const std::string& state) {
        const std::string plain = label.PlainText();
        if (Words(plain).empty()) return;
        auto frame = engine::RectTransform::FrameOf(label.gameObject());
        if (!frame || !frame->canvas) return;
        // Pixels per unit of the label's canvas in the smallest window.
        float k = m_scale;
        if (frame->canvas->IsWorldSpace()) {
            if (!camera) return;
            k = m_scale * frame->canvas->WorldPerCanvasUnit().y / camera->WorldPerCanvasUnit();
        }
        const engine::Rect r = frame->VisualRect();
        engine::DrawTextCmd cmd;
        cmd.text = label.richText ? label.text : plain;
        cmd.size = {r.w, r.h};
        const float fontScale = std::abs(frame->scale.y);
        cmd.fontSize = label.fontSize * fontScale;
        cmd.minFontSize = label.minFontSize > 0 ? std::min(label.minFontSize, label.fontSize) * fontScale : 0;
        cmd.align = label.alignment;
        cmd.bold = label.bold;
        cmd.color = engine::Color::White();
        const std::string where = label.gameObject().Path();
        if (!m_checked.insert(where + "\n" + plain).second) return;
        const engine::FittedText fit = engine::TextFitter::FitCanvas(cmd, k);
        std::ostringstream rect;
        rect << r.w * k << "x" << r.h * k << " px";
        if (!fit.fits) {
            std::ostringstream why;
            why << "overflows its " << rect.str() << " rectangle even at " << fit.pixelSize << " px (needs "
                << fit.width << "x" << fit.height << ")";
            m_problems.push_back({where + " (" + state + ")", m_language, plain, why.str()});
        }
        const std::vector<std::string> lines = fit.LineTexts();
        const std::vector<std::string> words = Words(plain);
        const std::set<std::string> wordSet(words.begin(), words.end());
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::vector<std::string> a = Words(lines[i]), b = Words(lines[i + 1]);
            if (a.empty() || b.empty()) continue;
            const bool whole = (wordSet.count(a.back()) || BreakableEdge(a.back(), true)) &&
                               (wordSet.count(b.front()) || BreakableEdge(b.front(), false));
            if (!whole)
                m_problems.push_back(
                    {where + " (" + state + ")", m_language, plain,
                     "breaks a word between \"" + a.back() + "\" and \"" + b.front() + "\""});
        }
    }

    std::string m_language;
    float m_scale;
    std::set<std::string> m_checked;
    std::vector<Problem> m_problems;
};

void Tap(engine::GameObject* go) {
    if (!go) return;
    if (auto* b = go->GetComponent<engine::Button>()) b->Tap();
}

// Opens the menu of every slot view of the user's room, checking each.
void CheckEveryMenu(test::BuiltScenes& game, engine::Scene& scene, LabelLayoutCheck& check,
                    const std::string& state) {
    std::vector<engine::GameObject*> views;
    scene.ForEachObject(
        [&](engine::GameObject& go) {
            if (go.GetComponent<KYRItemView>() && go.Path().find("/Room1/") != std::string::npos)
                views.push_back(&go);
        },
        false);
    EXPECT_FALSE(views.empty()) << "the user's room shows its slots";
    for (engine::GameObject* go : views) {
        KYRItemView* v = go->GetComponent<KYRItemView>();
        if (!v || !v->onClick) continue;
        v->onClick();
        game.Advance(0.6);

        check.CheckScene(scene, state + ", menu of " + go->Path());
    }
}

TEST(LabelLayout, EveryLabelOfBothScenesFitsItsRectangleInEveryLanguageAtTheSmallestWindow) {
    const engine::CanvasViewport vp = engine::CanvasViewport::Fit(engine::WindowOptions::kMinimumWidth,
                                                                  engine::WindowOptions::kMinimumHeight);
    std::vector<Problem> problems;
    size_t checked = 0;
    for (const std::string& language : ShippedLanguages()) {
        LabelLayoutCheck check(language, vp.scale);
        test::BuiltScenes game(language);
        check.CheckScene(game.Load(scenes::kHomeScene), "home");
        // Before the first mode, whose controller puts its level formulas back into the records.
        check.CheckScene(game.Load(scenes::kSecondModeScene), "ghost selection");
        check.CheckScene(game.LoadMatch(scenes::kSecondModeScene), "second-mode match");
        check.CheckScene(game.Load(scenes::kFirstModeScene), "character selection");
        engine::Scene& match = game.LoadMatch();
        check.CheckScene(match, "match");
        if (KYRPlayerManager* players = KYRPlayerManager::Instance())
            if (KYRPlayer* p = players->GetCurrentPlayer()) p->money = 100084;
        game.Advance(0.7);
        CheckEveryMenu(game, match, check, "rich");
        // A built turret: its menu lists the upgrade.
        Tap(match.Find("Canvas/BuildPanel/Sheet/Scroll/Content/ItemBuildUI_weapon1/buildButton"));
        game.Advance(1.0);
        EXPECT_NE(match.Find("Dormitory/Room1/ItemSlot9/WeaponView"), nullptr)
            << "the last menu built a turret";
        CheckEveryMenu(game, match, check, "with a turret");
        checked += check.Checked();

        problems.insert(problems.end(), check.Problems().begin(), check.Problems().end());
    }
    EXPECT_GT(checked, 100u) << "the check saw the panels";
    std::ostringstream report;
    for (const Problem& p : problems)
        report << "\n  [" << p.language << "] " << p.where << ": \"" << p.text << "\" " << p.why;
    EXPECT_TRUE(problems.empty()) << problems.size() << " labels do not fit:" << report.str();
}

} // namespace
