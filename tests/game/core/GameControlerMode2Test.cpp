// The second mode's match frame: the level formulas, the sleeper markers and the win check, the
// kill sequence with its advertisements, the win reached once, the revive, and the bots' start.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/PersonKill.hpp"
#include "game/core/PersonKillContainer.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/ui/GameWinPanel.hpp"
#include "support/GhostModeFixture.hpp"

namespace {

// The tests build the scene, then drive the markers and the controller directly. The ready flag of
// ads decides whether an advertisement can be shown, and its shown count tells how many were.
// Effects that wait for an advertisement are checked after AdClosed.
class GameControlerMode2Test : public test::GhostModeFixture {
protected:
    bool WinShown() const { return win->gameObject().activeSelf(); }
    // The shown advertisement closes; the ad manager settles the request a frame later.
    void AdClosed() {
        Steps(1);
        CloseInterstitial();
        Steps(2);
    }
};

// A win means that no active marker is alive. An empty set therefore wins too, and a living marker
// on an inactive object does not hold the win back.
TEST_F(GameControlerMode2Test, WinCheckCountsTheActiveMarkersOnly) {
    struct Case {
        const char* name;
        std::vector<bool> alive;  // one marker each
        std::vector<bool> active; // whether its object is active
        bool win;
    };
    const Case cases[] = {
        {"no marker", {}, {}, true},
        {"two dead, one inactive and alive", {false, false, true}, {true, true, false}, true},
        {"one alive", {false, true}, {true, true}, false},
        {"all dead", {false, false}, {true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, so markers made for the case before are not counted.
        BuildGhostScene();
        for (size_t i = 0; i < c.alive.size(); ++i) {
            engine::GameObject* go = Make("Marker" + std::to_string(i), &markers->transform());
            go->AddComponent<PersonKill>()->isAlive = c.alive[i];
            go->SetActive(c.active[i]);
        }
        EXPECT_EQ(markers->CheckWin(), c.win);
    }
}

// A kill asks for its advertisement at once but takes effect only when that is over, and the win
// check follows. The last kill therefore leads to two in a row, its own and the win's, before the
// panel opens: the count goes 1, 2, 3 for two sleepers.
TEST_F(GameControlerMode2Test, KillingTheLastSleeperWinsAfterTheKillsAndTheWinsAds) {
    ads->ready = true;
    BotRoom a, b;
    BuildGhostScene({0, 0, 0}, [&] {
        a = AddBotRoom("2", {5, 5}, {5, 8});
        b = AddBotRoom("3", {9, 5}, {9, 8});
    });
    a.marker->IsAlive(false);
    EXPECT_EQ(ads->shown, 1);
    AdClosed();
    EXPECT_FALSE(a.marker->isAlive);
    EXPECT_FALSE(a.bot->enabled()) << "the sleeper's component is disabled";
    EXPECT_EQ(ads->shown, 1) << "a sleeper still lives: no win";

    b.marker->IsAlive(false);
    EXPECT_EQ(ads->shown, 2);
    AdClosed();
    EXPECT_EQ(ads->shown, 3) << "the win's advertisement";
    EXPECT_FALSE(WinShown());
    AdClosed();
    EXPECT_TRUE(WinShown());
}

// A kill is taken once: a repeat is ignored both while the advertisement is pending and after the
// death. The count stays at 1 after the double call and reaches 2 only through the win.
TEST_F(GameControlerMode2Test, DeadOrPendingMarkersAndAWonMatchIgnoreFurtherKills) {
    ads->ready = true;
    BotRoom a;
    BuildGhostScene({0, 0, 0}, [&] { a = AddBotRoom("2", {5, 5}, {5, 8}); });
    a.marker->IsAlive(false);
    a.marker->IsAlive(false); // while its ad is pending
    EXPECT_EQ(ads->shown, 1);
    AdClosed();
    EXPECT_EQ(ads->shown, 2) << "the win's";
    AdClosed();
    ASSERT_TRUE(WinShown());

    // The panel is hidden by hand so that a second win would be noticed by its showing again.
    win->gameObject().SetActive(false);
    a.marker->IsAlive(false); // already dead
    controller->GameWin();    // already won
    Steps(1);
    EXPECT_EQ(ads->shown, 2);
    EXPECT_FALSE(WinShown());
}

// When the advertisement completes, health becomes 175 - 1 = 174 and time runs at normal speed.
// When it fails nothing changes: health stays at 20 and the time scale at 0.5.
TEST_F(GameControlerMode2Test, ReviveLeavesTheGhostOneBelowFullOnlyWhenTheAdCompletes) {
    struct Case {
        bool adReady;
        float health;
        float timeScale;
    };
    for (const Case c : {Case{true, 174, 1}, Case{false, 20, 0.5f}}) {
        SCOPED_TRACE(c.adReady ? "ad shown" : "ad failed");
        BuildGhostScene();
        ads->ready = c.adReady;
        level->SetUpGhostLevel(4); // 175 health
        ghost->health = 20;
        // Half speed is neither the paused nor the normal value, so the check can tell whether the
        // revive set the time scale or left it alone.
        engine::Time::SetTimeScale(0.5f);
        controller->ReviveGame();
        if (c.adReady) AdClosed();
        EXPECT_EQ(ghost->health, c.health);
        EXPECT_EQ(engine::Time::TimeScale(), c.timeScale);
        // The time scale is global and would otherwise carry over into whatever runs next.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(GameControlerMode2Test, PauseAndResumeSetTheTimeScale) {
    BuildGhostScene();
    controller->PauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    controller->ResumeGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// The order matters because a slot copies its numbers from the record: the door's 30 health shows
// that the record had been rewritten by the time the slot took it.
TEST_F(GameControlerMode2Test, SecondModeFormulasAreInstalledBeforeTheSlotsTakeTheirRecords) {
    BotRoom a;
    BuildGhostScene({0, 0, 0}, [&] { a = AddBotRoom("2", {5, 5}, {5, 8}); });
    auto* door3 = dynamic_cast<KYRDoorItemConfig*>(s.registry->GetConfigWithName("door3"));
    ASSERT_NE(door3, nullptr);
    EXPECT_EQ(door3->currentHealth, 90);
    EXPECT_EQ(a.door->listItemCore[0]->core->health, 30) << "door1 took the rewritten record";
    KYRItemConfig* bed1 = s.registry->GetConfigWithName("bed1");
    // A search with rfind from position 0 can match only at the very start, so a result of 0 means
    // the description begins with this text.
    EXPECT_EQ(bed1->description.rfind("Procuce: ", 0), 0u);
}

// Each bot must be registered under its own room id, or the lookup would return another player.
// The funds are checked as a range, from 0 up to but not including the bound, not as fixed
// amounts.
TEST_F(GameControlerMode2Test, BotsStartWithTheirOwnSettingsAndSmallFunds) {
    BotRoom a, b;
    BuildGhostScene({0, 0, 0}, [&] {
        a = AddBotRoom("2", {5, 5}, {5, 8});
        b = AddBotRoom("3", {9, 5}, {9, 8});
    });
    for (KYRPlayerBot* bot : {a.bot, b.bot}) {
        SCOPED_TRACE(bot->roomId);
        EXPECT_EQ(s.players->GetPlayer(bot->roomId), bot);
        EXPECT_FALSE(bot->needShowUpdate);
        EXPECT_EQ(bot->playerSetting.fireSpeed, 2);
        EXPECT_EQ(bot->playerSetting.x2Coin, 1);
        EXPECT_GE(bot->money, 0);
        EXPECT_LT(bot->money, KYRPlayerBot::kStartFundsBound);
        EXPECT_GE(bot->energy, 0);
        EXPECT_LT(bot->energy, KYRPlayerBot::kStartFundsBound);
    }
}

} // namespace
