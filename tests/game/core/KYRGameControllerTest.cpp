#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "support/GameSpineFixture.hpp"

namespace {

using State = KYRPlayer::PlayerState;

TEST(WaveTable, NinetyNineWavesOfGrowingStrength) {
    std::vector<KYRGame1Mission> missions(1); // an entry stored in the scene stays first
    KYRGameController::BuildMissions(missions);
    ASSERT_EQ(missions.size(), 100u);
    EXPECT_EQ(missions[0].health, 50) << "constructor defaults";
    EXPECT_EQ(missions[0].attachTime, 30);

    struct Row {
        int wave;
        float health, damage, attachTime;
        int ghostIndex;
    };
    const Row rows[] = {
        {1, 7, 2, 12, 0},          {2, 28, 4, 21, 0},         {3, 63, 6, 30, 0},    {4, 112, 7, 39, 0},
        {7, 343, 12, 66, 0},       {8, 448, 14, 75, 1},       {10, 700, 18, 93, 1}, {92, 59248, 157, 831, 13},
        {98, 67228, 167, 885, 13}, {99, 68607, 169, 894, 14},
    };
    for (const Row& r : rows) {
        const KYRGame1Mission& m = missions[static_cast<size_t>(r.wave)];
        SCOPED_TRACE("wave " + std::to_string(r.wave));
        EXPECT_EQ(m.missionIndex, r.wave);
        EXPECT_EQ(m.health, r.health);
        EXPECT_EQ(m.damage, r.damage);
        EXPECT_EQ(m.attachTime, r.attachTime);
        EXPECT_EQ(m.ghostIndex, r.ghostIndex);
        EXPECT_EQ(m.speed, 2.5f);
        EXPECT_EQ(m.waitingForAttach, 2);
        EXPECT_EQ(m.attackSpeed, 1);
    }
}

class Match : public test::GameSpineFixture {
protected:
    void SetUp() override {
        Build([&] {
            s = AddServices();
            room = AddSleeperRoom();
            ghost = AddGhost({-20, 0, 0});
            controller = AddController({-20, 0, 0});
        });
        ghost->missionDuration = 5;
        ghost->missionOutcome = State::Fail;
        ghost->onMission = [this](KYRAutoGhost& g) {
            missions.push_back({Now(), g.remainingTime, g.target.Get()});
            g.transform().SetPosition({0, 5, 0}); // "walks" towards its target
        };
    }
    bool At(double t) {
        return RunUntil([&] { return Now() >= t; }, t + 60);
    }
    bool Announced(const std::string& counter, double within) {
        return RunUntil([&] { return s.hud->ghostPlayCountText == counter; }, within);
    }
    void LieDown() {
        room.sleeper->isSleep = true;
        room.bed->listItemCore[0]->UpgradeToItem("bed1", false);
    }

    struct MissionStart {
        double at;
        float limit;
        engine::Transform* target;
    };
    std::vector<MissionStart> missions;
    test::SpineServices s;
    Room room;
    KYRAutoGhost* ghost = nullptr;
    KYRGameController* controller = nullptr;
};

TEST_F(Match, FirstAnnouncementComesAfterTheFullCountdownEvenWhenTheSleeperLiesDownEarly) {
    ASSERT_TRUE(At(1.5));
    EXPECT_TRUE(s.hud->CountDownPanelActive);
    EXPECT_EQ(s.hud->countDownText, "29");
    ASSERT_TRUE(At(5));
    LieDown();
    ASSERT_TRUE(At(30.5));
    EXPECT_EQ(s.hud->countDownText, "0");
    EXPECT_TRUE(s.hud->ghostPlayCountText.empty());

    ASSERT_TRUE(Announced("1/99", 10));
    const double announced = Now();
    EXPECT_GE(announced, 33.0);
    EXPECT_LE(announced, 33.3) << "1 s settle, 30 s countdown, up to 0.25 s of polling, 2 s pause";
    EXPECT_FALSE(s.hud->CountDownPanelActive);
    EXPECT_TRUE(s.hud->ghostNotiContainerActive);
    EXPECT_EQ(s.hud->ghostNotiText, "The ghost is coming...");
    EXPECT_EQ(engine.context().Journal().Count("sound: PlayGhostNotiSound"), 1u);

    // The wave's ghost, sent off one second later with the wave's time limit.
    EXPECT_EQ(ghost->health, 7);
    EXPECT_EQ(ghost->fullhealth, 7);
    EXPECT_EQ(ghost->damage, 2);
    EXPECT_EQ(ghost->speed, 2.5f);
    EXPECT_EQ(ghost->ghostIndex, 1);
    ASSERT_TRUE(RunUntil([&] { return !missions.empty(); }, 2));
    EXPECT_NEAR(missions[0].at - announced, 1.0, 0.05);
    EXPECT_EQ(missions[0].limit, 12);
    EXPECT_EQ(missions[0].target, &room.sleeper->transform());
    EXPECT_FALSE(s.hud->ghostNotiContainerActive);
}

TEST_F(Match, PauseFreezesTheCountdownAndResumeContinuesIt) {
    ASSERT_TRUE(At(5.5));
    EXPECT_EQ(s.hud->countDownText, "25");
    controller->PauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Seconds(20, 1.0 / 30);
    EXPECT_EQ(s.hud->countDownText, "25");
    controller->ResumeGame();
    Seconds(1.0, 1.0 / 30);
    EXPECT_EQ(s.hud->countDownText, "24");
}

TEST_F(Match, KilledGhostIsSentHomeAndTheNextWaveFollowsTheRest) {
    ASSERT_TRUE(At(5));
    LieDown();
    ASSERT_TRUE(RunUntil([&] { return s.hud->ghostNotiText == "The ghost is killed..."; }, 60));
    const double killed = Now();
    EXPECT_TRUE(s.hud->ghostNotiContainerActive);
    EXPECT_EQ(ghost->transform().position(), (engine::Vec3{-20, 0, 0}))
        << "already home while the text shows";
    ASSERT_TRUE(RunUntil([&] { return !s.hud->ghostNotiContainerActive; }, 3));
    EXPECT_NEAR(Now() - killed, 1.0, 0.05);
    EXPECT_TRUE(s.hud->personNotiActive);
    EXPECT_EQ(s.hud->personNotiText, "Hurry up and grow. \n It will come back again ....");

    // No advertisement is available: the rest (10 s) and the pause (2 s) follow at once.
    ASSERT_TRUE(Announced("2/99", 20));
    EXPECT_GE(Now() - killed, 13.0);
    EXPECT_LE(Now() - killed, 13.3) << "1 s, the 10 s rest, up to 0.25 s of polling, the 2 s pause";
    EXPECT_FALSE(s.hud->personNotiActive);
    EXPECT_EQ(ghost->health, 28);
    EXPECT_EQ(ghost->ghostIndex, 2) << "the look changes with every wave";
}

TEST_F(Match, SleeperWhoNeverLiesDownIsAttackedAgainAtOnce) {
    ghost->missionDuration = 3;
    ghost->missionOutcome = State::Playing;
    ASSERT_TRUE(RunUntil([&] { return missions.size() == 3; }, 60));
    EXPECT_NEAR(missions[1].at - missions[0].at, 3.0, 0.05);
    EXPECT_NEAR(missions[2].at - missions[1].at, 3.0, 0.05);
    for (const MissionStart& m : missions) {
        EXPECT_EQ(m.target, &room.sleeper->transform());
        EXPECT_EQ(m.limit, 12) << "a fresh time limit each time";
    }
    EXPECT_NE(s.hud->ghostNotiText, "The ghost has escape...");
    EXPECT_EQ(s.hud->ghostPlayCountText, "1/99");

    // Once the sleeper is in bed an attack that runs out escapes: the ghost walks home.
    LieDown();
    ASSERT_TRUE(RunUntil([&] { return s.hud->ghostNotiText == "The ghost has escape..."; }, 10));
    ASSERT_TRUE(RunUntil([&] { return missions.back().target == controller->GhostHome.Get(); }, 1));
    EXPECT_EQ(missions.back().limit, 100);
    ASSERT_TRUE(Announced("2/99", 30));
}

TEST_F(Match, MissionThatEndsAtOnceDoesNotHangTheMatch) {
    ghost->missionDuration = 0;
    ghost->missionOutcome = State::Playing;
    // A mission that needs no time (an empty path) is run again on the next frame, never in a loop
    // within one frame.
    ASSERT_TRUE(RunUntil([&] { return missions.size() >= 10; }, 60));
    EXPECT_GT(missions[9].at, missions[0].at);
}

TEST_F(Match, WonWaveOpensTheGameOverScreenAndWaitsForTheRevive) {
    ghost->missionOutcome = State::Win;
    ghost->onMission = [this](KYRAutoGhost&) {
        missions.push_back({Now(), 0, nullptr});
        // The ghost broke the door and the bed on its way.
        room.door->listItemCore[0]->core->BeAttached(1000);
        room.bed->listItemCore[0]->core->BeAttached(1000);
    };
    ASSERT_TRUE(At(5));
    LieDown();
    ASSERT_TRUE(RunUntil([&] { return s.gameOver->gameObject().activeSelf(); }, 60));
    EXPECT_EQ(KYRViewManagement::Instance()->_currentView.Get(), s.gameOver);
    EXPECT_EQ(room.door->listItemCore[0]->CurrentName(), "empty");
    EXPECT_EQ(room.bed->listItemCore[0]->CurrentName(), "empty");

    Seconds(30, 1.0 / 30);
    EXPECT_EQ(s.hud->ghostPlayCountText, "1/99") << "no wave until the revive";
    EXPECT_EQ(missions.size(), 1u);

    ghost->transform().SetPosition({3, 3, 0});
    const int coins = room.sleeper->money;
    s.gameOver->OnResumeButtonClick();
    EXPECT_FALSE(s.gameOver->gameObject().activeSelf());
    EXPECT_EQ(ghost->transform().position(), (engine::Vec3{-20, 0, 0}));
    EXPECT_EQ(room.door->listItemCore[0]->CurrentName(), "door1");
    EXPECT_EQ(room.door->listItemCore[0]->core->health, 14);
    EXPECT_EQ(room.bed->listItemCore[0]->CurrentName(), "bed1");
    EXPECT_EQ(room.sleeper->money, coins) << "the revive is free";
    EXPECT_TRUE(controller->isWaitingToConitnueGhostPlay);

    ASSERT_TRUE(Announced("2/99", 20)) << "the lost wave is not replayed";
    EXPECT_FALSE(controller->isWaitingToConitnueGhostPlay);
}

TEST_F(Match, BetweenWavesTheMatchWaitsForTheAdvertisementToClose) {
    ads->ready = true;
    ASSERT_TRUE(At(5));
    LieDown();
    ASSERT_TRUE(RunUntil([&] { return ads->shown == 1; }, 60));
    const double shown = Now();
    Seconds(20, 1.0 / 30);
    EXPECT_FALSE(s.hud->personNotiActive) << "the rest begins only once the advertisement is over";
    CloseInterstitial();
    ASSERT_TRUE(RunUntil([&] { return s.hud->personNotiActive; }, 2));
    EXPECT_GE(Now() - shown, 20.0);
    ASSERT_TRUE(Announced("2/99", 15));
}

TEST_F(Match, MissingGhostStopsTheMatchBeforeAnyWave) {
    engine::Destroy(&ghost->gameObject());
    Seconds(40, 1.0 / 30);
    EXPECT_TRUE(s.hud->ghostPlayCountText.empty());
    EXPECT_EQ(engine.context().Journal().Count("no wave comes", 0, engine::LogLevel::Error), 1u);
}

TEST_F(Match, ControllerAppliesTheFirstModeFormulasOnCreation) {
    KYRItemConfig* door2 = s.registry->GetConfigWithName("door2");
    ASSERT_NE(door2, nullptr);
    EXPECT_EQ(door2->description, "Blood Volume: 28HP");
    EXPECT_EQ(controller->missions.size(), 99u);
}

} // namespace
