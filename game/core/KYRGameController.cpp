/*
 * Drives a match as one long coroutine, AttachProcess, which awaits smaller ones for the
 * countdown, the sleeper, the revive and the advertisement. They signal one another through three
 * public flags polled every quarter of a second: a countdown clears needWattingToSleep and sets
 * isCountDownFinish, and ReviveGame sets isWaitingToConitnueGhostPlay. The outcome of a wave is
 * not returned; it is read from the ghost's state and the sleeper's isSleep once DoAttackMission
 * ends. Both players are held as references and tested again after waits, because either may be
 * gone by then.
 */
#include "game/core/KYRGameController.hpp"

#include <cmath>
#include <memory>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/MatchScreens.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemLevelFormula.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/SoundManager.hpp"

namespace {
// Reached through ContextLocal instead of a plain global, so the instance belongs to an engine
// context.
struct GameControllerStatics {
    engine::Ref<KYRGameController> Instance;
};

// A plain function, so its address can be passed as both callbacks of the advertisement after a
// lost wave.
void OpenGameOver() {
    MatchScreens::Get().ShowGameOver();
}
} // namespace

KYRGameController* KYRGameController::Instance() {
    return engine::ContextLocal<GameControllerStatics>().Instance.Get();
}

// Time and damage grow linearly, health with the square of the wave number: wave 1 gets 12
// seconds, 7 health and 2 damage, wave 2 gets 21 seconds, 28 health and 4 damage (1 + 3.4, cut).
void KYRGameController::BuildMissions(std::vector<KYRGame1Mission>& list) {
    for (int i = 1; i <= kWaveCount; ++i) {
        KYRGame1Mission m;
        m.attachTime = static_cast<float>(9 * i + 3);
        m.speed = 2.5f;
        m.waitingForAttach = 2;
        m.attackSpeed = 1;
        // Health in single precision, damage in double, each cut to a whole number.
        m.health = std::trunc(7.0f * static_cast<float>(i) * static_cast<float>(i));
        m.damage = static_cast<float>(std::floor(1.0 + 1.7 * i));
        m.missionIndex = i;
        list.push_back(m);
        // Waves 1 to 7 give 0, wave 8 gives 1 and wave 99 gives 98 / 7 = 14.
        list.back().ghostIndex = static_cast<int>(std::floor(static_cast<float>(i - 1) / 7.0f));
    }
}

void KYRGameController::Awake() {
    engine::ContextLocal<GameControllerStatics>().Instance = this;
    BuildMissions(missions);
    // The registry has to exist before this step runs. Without it the wave table is still built
    // and the match still starts, but the item records do not get the formulas.
    if (KYRItemConfigManager* registry = KYRItemConfigManager::Instance())
        KYRItemLevelFormula::Apply(*registry, KYRItemLevelFormula::Mode::First);
    else
        engine::Log::Error(
            "KYRGameController: no KYRItemConfigManager exists yet; the level formulas are not applied");
}

void KYRGameController::Start() {
    StartGame();
}

void KYRGameController::StartGame() {
    // Stopping first also ends a countdown left from an earlier start, which would otherwise go on
    // writing the flags the new match polls.
    StopAllRoutines();
    StartRoutine(AttachProcess());
}

void KYRGameController::PauseGame() {
    engine::Time::SetTimeScale(0);
}
void KYRGameController::ResumeGame() {
    // Sets normal speed, whatever the scale was before the pause.
    engine::Time::SetTimeScale(1);
}

void KYRGameController::ReviveGame() {
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    if (players) {
        if (KYRPlayer* ghost = players->GhostPlayer())
            if (engine::Transform* home = GhostHome.Get()) ghost->transform().SetPosition(home->position());
        if (KYRPlayer* sleeper = players->GetPlayer("1")) {
            // A slot with no layers is skipped, because front() on an empty list is undefined.
            for (KYRItemMono* slot : {sleeper->bedItemMono.Get(), sleeper->doorItemMono.Get()})
                if (slot && !slot->listItemCore.empty()) slot->listItemCore.front()->ReviveItem([] {});
        }
    }
    // Raised even if no player was found, so WaitToConfirmToConinue is released in either case.
    isWaitingToConitnueGhostPlay = true;
}

engine::Routine KYRGameController::CountDownToWake(float time, bool isStarting) {
    // Still true from the previous countdown, so it must be cleared before WaitToFinishCountDown
    // looks at it; otherwise the rest between waves would be skipped.
    isCountDownFinish = false;
    if (isStarting) MatchScreens::Get().ShowCountDownPanel(true);
    while (time > 0) {
        // Subtracted before it is shown: a countdown of 30 displays 29 first and 0 last, and still
        // takes 30 seconds.
        time -= 1;
        if (isStarting) MatchScreens::Get().UpdateCountDownText(time);
        co_await engine::WaitForSeconds(1);
    }
    // Releases WaitingToSleep even if the sleeper never reached a bed.
    needWattingToSleep = false;
    MatchScreens::Get().ShowCountDownPanel(false);
    isCountDownFinish = true;
}

engine::Routine KYRGameController::WaitingToSleep(engine::Ref<KYRPlayer> player) {
    needWattingToSleep = true;
    // Ends when the sleeper is in bed, is gone, or the countdown has cleared the flag.
    while (player && !player->isSleep && needWattingToSleep)
        co_await engine::WaitForSeconds(0.25f);
}

engine::Routine KYRGameController::WaitToFinishCountDown() {
    while (!isCountDownFinish)
        co_await engine::WaitForSeconds(0.25f);
}

engine::Routine KYRGameController::WaitToConfirmToConinue(engine::Ref<KYRAutoGhost>) {
    while (!isWaitingToConitnueGhostPlay)
        co_await engine::WaitForSeconds(0.25f);
}

engine::Routine KYRGameController::WaitForFullAds() {
    // Shared with the callbacks: an advertisement may close after this routine was stopped.
    auto done = std::make_shared<bool>(false);
    // Both callbacks set the same flag, so the match goes on whichever of them runs.
    KYRAds::ShowFullAds([done] { *done = true; }, [done] { *done = true; });
    while (!*done)
        co_await engine::WaitForSeconds(0.5f);
}

engine::Routine KYRGameController::AttachProcess() {
    co_await engine::WaitForSeconds(1);

    KYRPlayerManager* players = KYRPlayerManager::Instance();
    // The cast gives null for a ghost of another class, which the test below treats like a missing
    // ghost.
    engine::Ref<KYRAutoGhost> ghost(players ? dynamic_cast<KYRAutoGhost*>(players->GhostPlayer()) : nullptr);
    engine::Ref<KYRPlayer> sleeper(players ? players->GetPlayer("1") : nullptr);
    if (!ghost || !sleeper) {
        engine::Log::Error(
            "KYRGameController: the match needs an automatic ghost under \"-1\" and a sleeper under "
            "\"1\"; no wave comes");
        co_return;
    }

    StartRoutine(CountDownToWake(30, true));
    // The countdown runs alongside this wait. Going to bed early does not shorten it, since the
    // next line still holds the match until the full 30 seconds are over.
    co_await WaitingToSleep(sleeper);
    co_await WaitToFinishCountDown();

    // By index and by copy: the scene may edit the table while the match runs.
    for (size_t w = 0; w < missions.size(); ++w) {
        const KYRGame1Mission mission = missions[w];
        if (!ghost || !sleeper) co_return;
        // Health is refilled for every wave, so damage taken in the previous one does not carry
        // over.
        ghost->health = mission.health;
        ghost->fullhealth = mission.health;
        ghost->speed = mission.speed;
        ghost->damage = mission.damage;
        ghost->UseGhost(mission.missionIndex);

        co_await engine::WaitForSeconds(mission.waitingForAttach);
        MatchScreens::Get().UpdateGhostPlayCountText(mission.missionIndex);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayGhostNotiSound();
        MatchScreens::Get().ShowGhostNotification("The ghost is coming...");
        MatchScreens::Get().ShowPersonNotiWhenGhostWaitBack(false);
        co_await engine::WaitForSeconds(1);
        MatchScreens::Get().HideGhostNotification();

        if (!ghost || !sleeper) co_return;
        co_await ghost->DoAttackMission(engine::Ref<engine::Transform>(&sleeper->transform()),
                                        mission.attachTime, mission.attackSpeed);

        // The order of the tests matters: a win is handled first, then a sleeper out of bed, then
        // a killed ghost, and what remains counts as an escape. Only the second case loops; the
        // others leave through break.
        while (true) {
            if (!ghost || !sleeper) co_return;
            if (ghost->state == KYRPlayer::PlayerState::Win) {
                KYRAds::ShowFullAds(&OpenGameOver, &OpenGameOver);
                // Holds the match here until ReviveGame raises the flag; the wave is then over and
                // is not repeated.
                co_await WaitToConfirmToConinue(ghost);
                MatchScreens::Get().HideGhostNotification();
                co_await engine::WaitForSeconds(1);
                break;
            }
            // A sleeper out of bed is attacked again at once, with a fresh time limit, but only by a
            // living ghost: a re-run sets the state back to Playing, so a ghost killed while the
            // sleeper is awake would be sent again and again, dead, and no wave would ever follow.
            // A dead ghost's wave ends as killed (below).
            if (!sleeper->isSleep && ghost->health > 0) {
                // One frame first: a mission that ends without waiting (an empty path) would
                // otherwise be re-run over and over within one frame, freezing the game.
                co_await engine::NextFrame();
                if (!ghost || !sleeper) co_return;
                co_await ghost->DoAttackMission(engine::Ref<engine::Transform>(&sleeper->transform()),
                                                mission.attachTime, mission.attackSpeed);
                // Goes back to the top because the new attack may have ended in any of the
                // outcomes.
                continue;
            }
            if (ghost->state == KYRPlayer::PlayerState::Fail) {
                MatchScreens::Get().ShowGhostNotification("The ghost is killed...");
                if (engine::Transform* home = GhostHome.Get())
                    ghost->transform().SetPosition(home->position());
                co_await engine::WaitForSeconds(1);
                MatchScreens::Get().HideGhostNotification();
                break;
            }
            // The time ran out or the path ended while the sleeper is in bed: the ghost walks home.
            MatchScreens::Get().ShowGhostNotification("The ghost has escape...");
            // The walk home reuses the attack mission with GhostHome as its target and a limit of
            // 100 seconds.
            co_await ghost->DoAttackMission(GhostHome, 100, mission.attackSpeed);
            MatchScreens::Get().HideGhostNotification();
            co_await engine::WaitForSeconds(1);
            break;
        }

        co_await WaitForFullAds();

        MatchScreens::Get().ShowPersonNotiWhenGhostWaitBack(true);
        // With false the panel and its text stay untouched while the 10 seconds run.
        StartRoutine(CountDownToWake(10, false));
        co_await WaitToFinishCountDown();
        // Cleared after the rest, so that the next lost wave waits for a revive of its own.
        isWaitingToConitnueGhostPlay = false;
    }
}

void KYRGameController::Inspect(engine::Inspector& in) {
    engine::Publish(in, "GhostHome", GhostHome);
    engine::Publish(in, "missions", missions);
    engine::Publish(in, "needWattingToSleep", needWattingToSleep);
    engine::Publish(in, "isCountDownFinish", isCountDownFinish);
    engine::Publish(in, "isWaitingToConitnueGhostPlay", isWaitingToConitnueGhostPlay);
    // The actions call the public methods, so StartGame from here also stops the running match
    // first.
    engine::PublishAction(in, "StartGame", [this] { StartGame(); });
    engine::PublishAction(in, "PauseGame", [this] { PauseGame(); });
    engine::PublishAction(in, "ResumeGame", [this] { ResumeGame(); });
    engine::PublishAction(in, "ReviveGame", [this] { ReviveGame(); });
}
