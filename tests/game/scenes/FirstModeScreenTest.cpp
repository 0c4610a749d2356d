// The shipped first-mode scene as a player meets it on the portrait screen: the opening's pop-ups
// are not covered by the person line, the camera over the sleeper's room leaves the bed and every
// slot clear of the HUD, and pause stops taps on the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/scenes/FirstModeScene.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/OpenDoorCanvas.hpp"
#include "game/ui/SleepBedCanvas.hpp"
#include "support/SdkFixture.hpp"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.w)) + " x " + std::to_string(int(r.h)) + ")";
}

class FirstModeScreenTest : public test::SdkFixture {
protected:
    void SetUp() override {
        engine.context().Scenes().Register(scenes::kHomeScene, "Home", scenes::BuildHomeScene);
        engine.context().Scenes().Register(scenes::kFirstModeScene, "FirstMode", scenes::BuildFirstModeScene);
        engine.context().Scenes().LoadSceneNow(scenes::kFirstModeScene);
        Seconds(1.5);
        engine::Button* choose = Named<engine::Button>("chooseButton0");
        ASSERT_NE(choose, nullptr);
        ASSERT_TRUE(choose->Tap());
        Seconds(1);
        hud = GameGUIManager::Instance()->gamePlayPanel.Get();
        ASSERT_NE(hud, nullptr);
    }
    template <class T> T* Named(const std::string& name) {
        for (T* c : engine::FindObjectsOfType<T>(true))
            if (c->gameObject().name() == name) return c;
        return nullptr;
    }
    // Holds the on-screen joystick straight up for `seconds`.
    void Walk(double seconds) {
        engine::Input& input = engine.context().InputState();
        input.PointerDown({360, 1020});
        Frames(1);
        input.PointerMove({360, 900});
        Seconds(seconds);
        input.PointerUp({360, 900});
        Frames(2);
    }
    // `control` is what the pointer hits at its centre and no text of the HUD lies over it.
    void ExpectUncovered(engine::Button* control, const std::vector<engine::GameObject*>& texts) {
        ASSERT_NE(control, nullptr);
        const engine::Rect r = control->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const std::string name = control->gameObject().Path() + " " + Describe(r);
        EXPECT_EQ(engine::EventSystem::current()->ButtonAt({r.x + r.w / 2, r.y + r.h / 2}), control)
            << name << " is covered";
        for (engine::GameObject* text : texts) {
            if (!text->activeInHierarchy()) continue;
            const engine::Rect t = text->GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_FALSE(Overlap(r, t)) << name << " lies under " << text->Path() << " " << Describe(t);
        }
    }

    GamePlayPanel* hud = nullptr;
};

TEST_F(FirstModeScreenTest, TheOpeningsPopUpsAndTheRoomStayClearOfTheHud) {
    std::vector<engine::GameObject*> texts = {&hud->personNotiText->gameObject(),
                                              hud->ghostNotiContainer.Get(), hud->CountDownPanel.Get()};
    ASSERT_TRUE(hud->personNotiText->gameObject().activeInHierarchy());

    Walk(0.5);
    auto* door = engine::FindObjectOfType<OpenDoorCanvas>();
    ASSERT_NE(door, nullptr) << "the door pop-up shows in front of the door";
    ExpectUncovered(door->openDoorButton.Get(), texts);
    ASSERT_TRUE(door->openDoorButton->Tap());
    Seconds(0.6);

    Walk(2.0);
    auto* bed = engine::FindObjectOfType<SleepBedCanvas>();
    ASSERT_NE(bed, nullptr) << "the bed pop-up shows beside the bed";
    ExpectUncovered(bed->SleepButton.Get(), texts);
    ASSERT_TRUE(bed->SleepButton->Tap());
    Seconds(1.5);
    ASSERT_TRUE(KYRPlayerManager::Instance()->GetPlayer("1")->isSleep);

    // The camera now frames the room; every HUD piece may show at some point of the match.
    for (engine::GameObject* go :
         {hud->ghostNotiContainer.Get(), hud->CountDownPanel.Get(), &hud->personNotiText->gameObject()})
        go->SetActive(true);
    texts.push_back(&hud->transform().Find("TopBar")->gameObject());
    texts.push_back(&hud->ghostPlayCountText->transform().parent()->gameObject());
    for (engine::Button* b :
         {hud->AdsPlusCoinButton.Get(), hud->AdsIncomeX2Button.Get(), hud->serviceButton.Get()})
        texts.push_back(&b->gameObject());
    size_t controls = 0;
    engine::GameObject* room = scene().Find("Dormitory/Room1");
    ASSERT_NE(room, nullptr);
    for (engine::Button* slot : room->GetComponentsInChildren<engine::Button>(false)) {
        ++controls;
        ExpectUncovered(slot, texts);
    }
    EXPECT_GE(controls, 11u) << "the bed and ten item slots can be tapped";
}

TEST_F(FirstModeScreenTest, PauseCoversTheWorldAndResumeBringsItBack) {
    engine::Button* pause = hud->pauseButton.Get();
    ASSERT_TRUE(pause->Tap());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(hud->pausePanel->activeInHierarchy());
    // A tap on any control of the world (the door's pop-up, the slots) reaches only the overlay.
    size_t onScreen = 0;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!b->gameObject().activeInHierarchy() || b->gameObject().transform().IsChildOf(&hud->transform()))
            continue;
        const engine::Rect r = b->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (r.w <= 0 || centre.x < 0 || centre.x > 720 || centre.y < 0 || centre.y > 1280) continue;
        ++onScreen;
        engine::Button* hit = engine::EventSystem::current()->ButtonAt(centre);
        EXPECT_TRUE(hit == nullptr || hit->gameObject().transform().IsChildOf(&hud->transform()))
            << b->gameObject().Path() << " can be tapped while paused";
    }
    EXPECT_GE(onScreen, 4u);
    ASSERT_TRUE(hud->resumeButton->Tap());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(hud->pausePanel->activeInHierarchy());
}

// Every picture and button of a window lies inside it, clear of its rounded border, which the
// scaled panel sprite draws about 30 units wide.
TEST_F(FirstModeScreenTest, WindowsKeepTheirContentInsideTheirBorder) {
    const char* windows[] = {
        "Canvas/ChoosePlayerPanel/content/Window", "Canvas/GameOverPanel/Box",
        "Canvas/GameOverPanel/RestartPanel",       "Canvas/UnlimitedPanel/UnlimitedContainer/Box",
        "Canvas/ExitPanel/exitContainer/Box",      "Canvas/GamePlayPanel/PausePanel"};
    for (const char* path : windows) {
        engine::GameObject* window = scene().Find(path);
        ASSERT_NE(window, nullptr) << path;
        const engine::Rect w = window->GetComponent<engine::RectTransform>()->ScreenRect();
        const float inset = 40;
        size_t checked = 0;
        for (engine::Image* image : window->GetComponentsInChildren<engine::Image>(true)) {
            if (&image->gameObject() == window) continue;
            const engine::Rect r = image->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            ++checked;
            EXPECT_TRUE(r.x >= w.x + inset && r.y >= w.y + inset && r.x + r.w <= w.x + w.w - inset &&
                        r.y + r.h <= w.y + w.h - inset)
                << image->gameObject().Path() << " " << Describe(r) << " reaches the border of " << path
                << " " << Describe(w);
        }
        EXPECT_GT(checked, 0u) << path;
    }
}

} // namespace
