/*
 * Runs the second mode's match state: it installs the level formulas, drives the global time scale
 * and opens the end screens. Pausing and resuming act at once, while game over, win and revive
 * hand callbacks to the advertisement call and take effect when one of them runs. The item config
 * manager must exist before the first enable, since the formulas are tried only then.
 */
#include "game/core/GameControlerMode2.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/MatchScreens.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemLevelFormula.hpp"
#include "game/sdk/KYRAds.hpp"

namespace {
struct GameControlerMode2Statics {
    engine::Ref<GameControlerMode2> Instance;
};
} // namespace

GameControlerMode2* GameControlerMode2::Instance() {
    return engine::ContextLocal<GameControlerMode2Statics>().Instance.Get();
}

void GameControlerMode2::OnEnable() {
    // Enabling again neither applies the formulas a second time nor takes Instance back from a
    // controller enabled later.
    if (m_registered) return;
    m_registered = true;
    engine::ContextLocal<GameControlerMode2Statics>().Instance = this;
    // Before any slot's first frame, in which the slots take their records.
    if (KYRItemConfigManager* registry = KYRItemConfigManager::Instance())
        KYRItemLevelFormula::Apply(*registry, KYRItemLevelFormula::Mode::Second);
    else
        engine::Log::Error(
            "GameControlerMode2: no KYRItemConfigManager exists yet; the level formulas are not applied");
}

void GameControlerMode2::PauseGame() {
    engine::Time::SetTimeScale(0);
}

void GameControlerMode2::ResumeGame() {
    engine::Time::SetTimeScale(1);
}

void GameControlerMode2::GameOver() {
    auto open = [] { MatchScreens::Get().ShowGameOver(); };
    // The same callback serves both outcomes, so a failed ad cannot keep the screen from opening.
    KYRAds::ShowFullAds(open, open);
}

void GameControlerMode2::GameWin() {
    // A match is won once: a ghost leaning on a dead sleeper's bed must not reopen the screen.
    if (m_won) return;
    // Set before the ad is requested, so a second call made while the ad is still showing is
    // dropped too.
    m_won = true;
    auto open = [] { MatchScreens::Get().ShowGameWin(); };
    KYRAds::ShowFullAds(open, open);
}

void GameControlerMode2::ReviveGame() {
    KYRAds::ShowFullAds(
        [] {
            KYRPlayerManager* players = KYRPlayerManager::Instance();
            // The cast yields null both for a missing player and for one of another type; the time
            // scale is still set to 1 then.
            if (auto* ghost = dynamic_cast<KYRGhostPlayer*>(players ? players->GhostPlayer() : nullptr))
                ghost->health = ghost->fullhealth - 1;
            engine::Time::SetTimeScale(1);
        },
        {});
}

void GameControlerMode2::Inspect(engine::Inspector& in) {
    engine::PublishComputed(in, "won", [this] { return m_won; });
    engine::PublishAction(in, "PauseGame", [this] { PauseGame(); });
    engine::PublishAction(in, "ResumeGame", [this] { ResumeGame(); });
    engine::PublishAction(in, "GameOver", [this] { GameOver(); });
    engine::PublishAction(in, "GameWin", [this] { GameWin(); });
    engine::PublishAction(in, "ReviveGame", [this] { ReviveGame(); });
}
