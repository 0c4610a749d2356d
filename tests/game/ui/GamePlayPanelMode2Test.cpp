// The simpler second-mode HUD as a panel: unlocalized lines and gift label, the doubler on the
// ghost when isGhost (and no player data, no service), a doubler tap while it runs doing nothing,
// and the exit box shown with the pause at once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/GamePlayPanelMode2.hpp"
#include "support/PanelFixture.hpp"

namespace {

// Builds a small HUD panel by hand under the fixture's canvas and drives it through button taps,
// one direct call and simulated time. Build makes the widgets under an inactive root, hands them
// to the panel component and only then activates the root, so a test starts with a wired panel
// that has run two frames. The ghost flag goes both to the fixture's setup and to the panel, which
// must agree on which kind of player is in play.
class GamePlayPanelMode2Test : public test::PanelFixture {
protected:
    engine::GameObject* Widget(const std::string& name, engine::Transform& parent, engine::Vec2 at) {
        engine::GameObject* go = Make(name, &parent);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = at;
        rect->sizeDelta = {120, 80};
        return go;
    }
    engine::Button* NewButton(const std::string& name, engine::Transform& parent, engine::Vec2 at) {
        engine::GameObject* go = Widget(name, parent, at);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
    engine::Label* NewLabel(const std::string& name, engine::Transform& parent) {
        return Widget(name, parent, {0, 0})->AddComponent<engine::Label>();
    }
    void Build(bool isGhost) {
        Setup setup;
        setup.ghost = isGhost;
        Begin(setup);
        engine::Transform& canvas = ui.canvas->transform();
        engine::GameObject* root = Widget("GamePlayPanelMode2", canvas, {0, 0});
        // The root is inactive while the widgets and the panel are added, so the panel is first
        // enabled with every reference in place.
        root->SetActive(false);
        engine::Transform& r = root->transform();
        // With a size of 120 by 80 and at least 200 between them on one axis, no two buttons
        // overlap.
        exit = NewButton("exitButton", r, {100, 100});
        x2 = NewButton("AdsIncomeX2Button", r, {300, 100});
        gift = NewButton("AdsPlusCoinButton", r, {500, 100});
        service = NewButton("serviceButton", r, {100, 300});
        giftText = NewLabel("adsPlusCoinText", r);
        coins = NewLabel("coinCountText", r);
        person = NewLabel("personNotiText", r);
        panel = root->AddComponentWith<GamePlayPanelMode2>([&](GamePlayPanelMode2& p) {
            p.isGhost = isGhost;
            p.exitButton = exit;
            p.AdsIncomeX2Button = x2;
            p.AdsPlusCoinButton = gift;
            p.serviceButton = service;
            p.adsPlusCoinText = giftText;
            p.coinCountText = coins;
            p.personNotiText = person;
            p.exitPanel = &ui.exitPanel->gameObject();
        });
        root->SetActive(true);
        Frames(2);
    }
    GamePlayPanelMode2* panel = nullptr;
    engine::Button *exit = nullptr, *x2 = nullptr, *gift = nullptr, *service = nullptr;
    engine::Label *giftText = nullptr, *coins = nullptr, *person = nullptr;
};

TEST_F(GamePlayPanelMode2Test, LinesAndGiftLabelAreShownAsWritten) {
    Build(false);
    EXPECT_EQ(person->text, "The ghost is attacking. \n Get into bed as soon as possible.");
    EXPECT_TRUE(person->gameObject().activeSelf());
    EXPECT_EQ(giftText->text, "60 coins");
    EXPECT_EQ(coins->text, std::to_string(sleeper->money));
    // One watched ad is enough to move the offer on: the label doubles from 60 to 120.
    ASSERT_TRUE(TapAndWatch(gift));
    EXPECT_EQ(giftText->text, "120 coins");
}

TEST_F(GamePlayPanelMode2Test, GhostVariantDoublesTheGhostsIncomeOnlyOnce) {
    Build(true);
    EXPECT_EQ(coins->text, "") << "no player data with isGhost";
    // The tap itself reports true, so only the timer still at its idle value of -1 proves that no
    // service started.
    ASSERT_TRUE(service->Tap());
    EXPECT_EQ(panel->timeToUnableService, -1) << "no service logic with isGhost";
    ASSERT_TRUE(TapAndWatch(x2));
    EXPECT_EQ(ghost->playerSetting.x2Coin, 2);
    // More than 59 left means the minute began with this ad. The value is kept as the mark for the
    // second tap.
    const float left = panel->timeToUnableIncome;
    EXPECT_GT(left, 59);
    // Time passes while the ad would be watched, so an untouched timer must be lower afterwards. A
    // restart would lift it back towards 60 and fail the check.
    ASSERT_TRUE(TapAndWatch(x2));
    EXPECT_LT(panel->timeToUnableIncome, left) << "a tap while the doubler runs does nothing";
    // 61 seconds exceed the whole minute, so the doubler has run out however little the second tap
    // used up.
    Seconds(61);
    EXPECT_EQ(ghost->playerSetting.x2Coin, 1);
    EXPECT_EQ(panel->timeToUnableIncome, -1);
}

TEST_F(GamePlayPanelMode2Test, ExitShowsTheBoxAndPausesAtOnce) {
    Build(false);
    Make("GameController")->AddComponent<KYRGameController>();
    // The handler is called directly and no frame runs before the checks, so the box and the pause
    // must both come about inside this call.
    panel->OnExitButtonClick();
    EXPECT_TRUE(ui.exitPanel->exitContainer->activeSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // The time scale is reached through static functions, so it is put back to 1 rather than left
    // at 0 for whatever runs next.
    engine::Time::SetTimeScale(1);
}

} // namespace
