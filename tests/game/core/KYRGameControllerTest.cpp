#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Label.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "support/GhostSceneFixture.hpp"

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

// The match played with the real ghost in the small room of GhostSceneFixture (no turrets). Wave 1
// (damage 2, 12 s) cannot break the door in time: its regeneration nearly keeps up; tests that
// need another outcome change the wave or act on the ghost as the room's items would.
class Match : public test::GhostSceneFixture {
protected:
    void SetUp() override {
        DormOptions o;
        o.controller = true;
        o.turrets = false;
        d = AddDorm(o);
        WireHudTexts(*d.s.hud);
        ghost = d.ghost;
        controller = d.controller;
        hud = d.s.hud;
    }
    // Frames until `pred`, noting every mission the ghost is sent on (a fresh time limit).
    bool Run(const std::function<bool()>& pred, double seconds) {
        return RunUntil(
            [&] {
                if (ghost && ghost->remainingTime > lastLimit + 1e-3f)
                    missions.push_back({Now(), ghost->remainingTime, ghost->target.Get()});
                if (ghost) lastLimit = ghost->remainingTime;
                return pred();
            },
            seconds);
    }
    bool At(double t) {
        return Run([&] { return Now() >= t; }, t + 60);
    }
    bool Announced(const std::string& counter, double within) {
        return Run([&] { return Counter() == counter; }, within);
    }
    std::string Counter() const { return hud->ghostPlayCountText->text; }
    std::string Notice() const { return hud->GhostNotiLabel()->text; }
    bool NoticeShown() const { return hud->ghostNotiContainer->activeSelf(); }
    bool PersonLineShown() const { return hud->personNotiText->gameObject().activeSelf(); }
    static size_t Plays(const char* clip) { return engine::AudioJournal::Current().Count(clip); }

    struct MissionStart {
        double at;
        float limit;
        engine::Transform* target;
    };
    std::vector<MissionStart> missions;
    float lastLimit = 0;
    Dorm d;
    KYRAutoGhost* ghost = nullptr;
    KYRGameController* controller = nullptr;
    GamePlayPanel* hud = nullptr;
};

TEST_F(Match, FirstAnnouncementComesAfterTheFullCountdownEvenWhenTheSleeperLiesDownEarly) {
    ASSERT_TRUE(At(1.5));
    EXPECT_TRUE(hud->CountDownPanel->activeSelf());
    EXPECT_EQ(hud->countDownText->text, "29");
    ASSERT_TRUE(At(5));
    LieDown(d);
    ASSERT_TRUE(At(30.5));
    EXPECT_EQ(hud->countDownText->text, "0");
    EXPECT_TRUE(Counter().empty());
    EXPECT_EQ(Plays("ghostNotiSound"), 0u);

    ASSERT_TRUE(Announced("1/99", 10));
    const double announced = Now();
    EXPECT_GE(announced, 33.0);
    EXPECT_LE(announced, 33.3) << "1 s settle, 30 s countdown, up to 0.25 s of polling, 2 s pause";
    EXPECT_FALSE(hud->CountDownPanel->activeSelf());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(), "The ghost is coming...");
    EXPECT_EQ(Plays("ghostNotiSound"), 1u);

    // The wave's ghost, sent off one second later with the wave's time limit.
    EXPECT_EQ(ghost->health, 7);
    EXPECT_EQ(ghost->fullhealth, 7);
    EXPECT_EQ(ghost->damage, 2);
    EXPECT_EQ(ghost->speed, 2.5f);
    EXPECT_EQ(ghost->ghostIndex, 1);
    ASSERT_TRUE(Run([&] { return !missions.empty(); }, 2));
    EXPECT_NEAR(missions[0].at - announced, 1.0, 0.05);
    EXPECT_EQ(missions[0].limit, 12);
    EXPECT_EQ(missions[0].target, &d.sleeper->transform());
    EXPECT_EQ(ghost->state, KYRPlayer::PlayerState::Playing);
    EXPECT_FALSE(NoticeShown());
    Seconds(1);
    EXPECT_NE(ghost->transform().position(), kGhostStart) << "the ghost is on its way";
}

TEST_F(Match, PauseFreezesTheCountdownAndResumeContinuesIt) {
    ASSERT_TRUE(At(5.5));
    EXPECT_EQ(hud->countDownText->text, "25");
    controller->PauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Seconds(20, 1.0 / 30);
    EXPECT_EQ(hud->countDownText->text, "25");
    controller->ResumeGame();
    Seconds(1.0, 1.0 / 30);
    EXPECT_EQ(hud->countDownText->text, "24");
}

TEST_F(Match, KilledGhostIsSentHomeAndTheNextWaveFollowsTheRest) {
    ASSERT_TRUE(At(5));
    LieDown(d);
    ASSERT_TRUE(Run([&] { return !missions.empty(); }, 40));
    Seconds(0.5);
    ghost->BeAttached(100); // as the room's turrets would
    ASSERT_TRUE(Run([&] { return Notice() == "The ghost is killed..."; }, 2));
    const double killed = Now();
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(ghost->transform().position(), kGhostStart) << "already home while the text shows";
    ASSERT_TRUE(Run([&] { return !NoticeShown(); }, 3));
    EXPECT_NEAR(Now() - killed, 1.0, 0.05);
    EXPECT_TRUE(PersonLineShown());
    EXPECT_EQ(hud->personNotiText->text, "Hurry up and grow. \n It will come back again ....");

    // No advertisement is available: the rest (10 s) and the pause (2 s) follow at once.
    ASSERT_TRUE(Announced("2/99", 20));
    EXPECT_GE(Now() - killed, 13.0);
    EXPECT_LE(Now() - killed, 13.3) << "1 s, the 10 s rest, up to 0.25 s of polling, the 2 s pause";
    EXPECT_FALSE(PersonLineShown());
    EXPECT_EQ(ghost->health, 28);
    EXPECT_EQ(ghost->ghostIndex, 2) << "the look changes with every wave";
    EXPECT_EQ(missions.size(), 1u);
}

TEST_F(Match, SleeperWhoNeverLiesDownIsAttackedAgainAtOnce) {
    controller->missions[0].damage = 1; // the door outlasts every attack of the wave
    ASSERT_TRUE(Run([&] { return missions.size() == 3; }, 80));
    for (size_t i = 1; i < missions.size(); ++i) {
        // The time limit passes during a hit; its wait (1 s) completes first.
        EXPECT_GE(missions[i].at - missions[i - 1].at, 12.0);
        EXPECT_LE(missions[i].at - missions[i - 1].at, 13.1);
    }
    for (const MissionStart& m : missions) {
        EXPECT_EQ(m.target, &d.sleeper->transform());
        EXPECT_EQ(m.limit, 12) << "a fresh time limit each time";
    }
    EXPECT_NE(Notice(), "The ghost has escape...");
    EXPECT_EQ(Counter(), "1/99");
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "door1");

    // Once the sleeper is in bed an attack that runs out escapes: the ghost walks home.
    LieDown(d);
    ASSERT_TRUE(Run([&] { return Notice() == "The ghost has escape..."; }, 15));
    ASSERT_TRUE(Run([&] { return missions.back().target == controller->GhostHome.Get(); }, 1));
    EXPECT_EQ(missions.back().limit, 100);
    ASSERT_TRUE(Run(
        [&] { return engine::Vec3::Distance(ghost->transform().position(), kGhostStart) <= 1.0001f; }, 10))
        << "it walks home (up to the cell next to its home point, as to any walk target)";
    ASSERT_TRUE(Announced("2/99", 30));
}

// A mission that ends without taking any time (the sleeper cannot be reached: an empty path) is
// re-run on the next frame, never over and over within one frame.
TEST_F(Match, MissionThatEndsAtOnceIsRerunFrameByFrame) {
    d.sleeper->transform().SetPosition({40, 40, 0}); // outside the grid, not in bed
    ASSERT_TRUE(Announced("1/99", 40));
    ASSERT_TRUE(Run([&] { return ghost->state == KYRPlayer::PlayerState::Playing; }, 2));
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame(1.0 / 60);
        // Each frame the ghost counts the time down and is sent again with a fresh limit.
        ASSERT_EQ(ghost->remainingTime, 12) << "frame " << frame;
    }
    EXPECT_EQ(ghost->transform().position(), kGhostStart);
    EXPECT_EQ(Counter(), "1/99");
}

// A re-run sets the state back to Playing: a ghost killed while the sleeper is out of bed used to
// be sent again and again, dead, and no wave ever followed.
TEST_F(Match, GhostKilledWhileTheSleeperIsAwakeEndsItsWaveAsKilled) {
    ASSERT_TRUE(Run([&] { return !missions.empty(); }, 40));
    Seconds(0.5);
    ghost->BeAttached(100);
    ASSERT_TRUE(Run([&] { return Notice() == "The ghost is killed..."; }, 2));
    EXPECT_EQ(ghost->transform().position(), kGhostStart);
    EXPECT_EQ(missions.size(), 1u) << "the dead ghost is not sent again";
    ASSERT_TRUE(Announced("2/99", 20));
    EXPECT_EQ(ghost->health, 28);
    ASSERT_TRUE(Run([&] { return missions.size() == 2; }, 2))
        << "the next wave's ghost attacks the awake sleeper";
    EXPECT_EQ(missions[1].target, &d.sleeper->transform());
}

TEST_F(Match, WonWaveOpensTheGameOverScreenAndWaitsForTheRevive) {
    controller->missions[0].damage = 20; // one hit breaks the door, one the bed
    ASSERT_TRUE(At(5));
    LieDown(d);
    ASSERT_TRUE(Run([&] { return d.s.gameOver->gameObject().activeSelf(); }, 60));
    EXPECT_EQ(ghost->state, KYRPlayer::PlayerState::Win);
    EXPECT_EQ(engine.context().Journal().Count("Finished Game"), 1u);
    EXPECT_EQ(KYRViewManagement::Instance()->_currentView.Get(), d.s.gameOver);
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "empty");
    EXPECT_EQ(d.bed->listItemCore[0]->CurrentName(), "empty");

    Seconds(30, 1.0 / 30);
    EXPECT_EQ(Counter(), "1/99") << "no wave until the revive";
    EXPECT_EQ(missions.size(), 1u);

    const int coins = d.sleeper->money;
    d.s.gameOver->OnResumeButtonClick();
    EXPECT_EQ(ghost->transform().position(), kGhostStart);
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "door1");
    EXPECT_EQ(d.door->listItemCore[0]->core->health, 14);
    EXPECT_EQ(d.bed->listItemCore[0]->CurrentName(), "bed1");
    EXPECT_EQ(d.sleeper->money, coins) << "the revive is free";
    EXPECT_TRUE(controller->isWaitingToConitnueGhostPlay);
    Seconds(1.1);
    EXPECT_FALSE(d.s.gameOver->gameObject().activeSelf());

    ASSERT_TRUE(Announced("2/99", 20)) << "the lost wave is not replayed";
    EXPECT_FALSE(controller->isWaitingToConitnueGhostPlay);
}

TEST_F(Match, BetweenWavesTheMatchWaitsForTheAdvertisementToClose) {
    ads->ready = true;
    ASSERT_TRUE(At(5));
    LieDown(d);
    ASSERT_TRUE(Run([&] { return ads->shown == 1; }, 80));
    const double shown = Now();
    Seconds(20, 1.0 / 30);
    EXPECT_FALSE(PersonLineShown()) << "the rest begins only once the advertisement is over";
    CloseInterstitial();
    ASSERT_TRUE(Run([&] { return PersonLineShown(); }, 2));
    EXPECT_GE(Now() - shown, 20.0);
    ASSERT_TRUE(Announced("2/99", 15));
}

TEST_F(Match, MissingGhostStopsTheMatchBeforeAnyWave) {
    engine::Destroy(&ghost->gameObject());
    ghost = nullptr;
    Seconds(40, 1.0 / 30);
    EXPECT_TRUE(Counter().empty());
    EXPECT_EQ(engine.context().Journal().Count("no wave comes", 0, engine::LogLevel::Error), 1u);
}

TEST_F(Match, ControllerAppliesTheFirstModeFormulasOnCreation) {
    KYRItemConfig* door2 = d.s.registry->GetConfigWithName("door2");
    ASSERT_NE(door2, nullptr);
    EXPECT_EQ(door2->description, "Blood Volume: 28HP");
    EXPECT_EQ(controller->missions.size(), 99u);
}

} // namespace
