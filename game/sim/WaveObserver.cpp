/*
 * Follows the match as a small state machine driven by what the screen shows. Observe compares the
 * notice's visibility with the previous call and moves from BeforeWave through Announced to
 * Attacking, then back to BeforeWave or on to GhostWon. m_current collects a wave's opening
 * values, and Snapshot completes a copy of it for m_waves once the wave is decided. A change that
 * comes and goes between two calls is lost, hence the call after every frame.
 */
#include "game/sim/WaveObserver.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"

namespace sim {

// Looks up only the references that are still empty, so it can run on every call and picks up
// objects that appear later than others.
void WaveObserver::Resolve() {
    if (!m_controller) m_controller = KYRGameController::Instance();
    if (!m_ghost || !m_sleeper)
        if (KYRPlayerManager* players = KYRPlayerManager::Instance()) {
            // The cast leaves m_ghost empty when the ghost player is of another class, and Observe
            // then does nothing.
            if (!m_ghost) m_ghost = dynamic_cast<KYRAutoGhost*>(players->GhostPlayer());
            if (!m_sleeper) m_sleeper = players->GetPlayer("1");
        }
    if (!m_hud || !m_gameOver)
        if (GameGUIManager* gui = GameGUIManager::Instance()) {
            if (!m_hud) m_hud = gui->gamePlayPanel;
            if (!m_gameOver) m_gameOver = gui->gameOverPanel;
        }
}

bool WaveObserver::Ready() {
    Resolve();
    return m_controller && m_hud && m_hud->ghostNotiContainer;
}

bool WaveObserver::HasPlayers() {
    Resolve();
    return m_ghost && m_sleeper;
}

// Copies m_current and adds how the wave ended: its length in game time, and the sleeper's money,
// energy and items at this moment. Without a sleeper those last three keep their defaults.
WaveRecord WaveObserver::Snapshot(WaveOutcome outcome, double now) {
    WaveRecord r = m_current;
    r.outcome = outcome;
    r.seconds = now - m_setOffAt;
    if (KYRPlayer* sleeper = m_sleeper.Get()) {
        r.coins = sleeper->money;
        r.energy = sleeper->energy;
        if (KYRItemMonoManager* slots = KYRItemMonoManager::Instance())
            if (const auto* room = slots->GetRoom(sleeper->roomId))
                for (const engine::Ref<KYRItemMono>& s : *room) {
                    const KYRItemMono* slot = s.Get();
                    // Only the first item of a slot counts. Slots without one, or whose item has
                    // no name or is called "empty", are left out, and equal names are listed once
                    // per slot.
                    if (!slot || slot->listItemCore.empty()) continue;
                    std::string name = slot->listItemCore.front()->CurrentName();
                    if (!name.empty() && name != "empty") r.items.push_back(std::move(name));
                }
    }
    return r;
}

bool WaveObserver::Observe(double now) {
    Resolve();
    const GamePlayPanel* hud = m_hud.Get();
    const KYRAutoGhost* ghost = m_ghost.Get();
    // Returns before m_noticeWasShown is updated, so a notice already up when the HUD and the
    // ghost are first found still counts as appearing.
    if (!hud || !ghost) return false;
    const engine::GameObject* notice = hud->ghostNotiContainer.Get();
    const bool shown = notice && notice->activeInHierarchy();
    const bool rose = shown && !m_noticeWasShown;
    const bool fell = !shown && m_noticeWasShown;
    // Stored before the switch because nearly every path in it returns early; otherwise the same
    // edge would be seen again in the next frame.
    m_noticeWasShown = shown;

    switch (m_phase) {
    case Phase::BeforeWave:
    case Phase::GhostWon:
        if (m_phase == Phase::GhostWon) {
            // Lost for good once the screen hides its revive (the offer ran out, or none was made).
            const GameOverPanel* over = m_gameOver.Get();
            if (over && over->gameObject().activeInHierarchy() && over->resumeButton &&
                !over->resumeButton->gameObject().activeInHierarchy()) {
                // The screen can stay like this for many frames, so the loss is reported as news
                // only once.
                if (!m_lost) {
                    m_lost = true;
                    return true;
                }
                return false;
            }
        }
        if (!rose) return false;
        // An announcement after a ghost's win means play went on, so the mark belongs to the wave
        // stored last.
        if (m_phase == Phase::GhostWon && !m_waves.empty()) m_waves.back().revived = true;
        m_current = WaveRecord{};
        // Counts decided waves: with two stored, this one is wave 3. A wave that follows a revive
        // takes a new number as well.
        m_current.wave = static_cast<int>(m_waves.size()) + 1;
        m_current.ghostHealth = ghost->health;
        m_current.ghostDamage = ghost->damage;
        m_phase = Phase::Announced;
        return true;
    case Phase::Announced:
        if (!fell) return false;
        // The attack started in this frame's routines: its clock is still full.
        m_current.timeLimit = ghost->remainingTime;
        m_setOffAt = now;
        m_phase = Phase::Attacking;
        return true;
    case Phase::Attacking: {
        // This appearance tells the result and is not the next announcement. The notice has to go
        // away and appear again before BeforeWave sees a new wave.
        if (rose) {
            const bool killed = ghost->state == KYRPlayer::PlayerState::Fail;
            m_waves.push_back(Snapshot(killed ? WaveOutcome::Fail : WaveOutcome::Escaped, now));
            m_phase = Phase::BeforeWave;
            return true;
        }
        if (ghost->state != KYRPlayer::PlayerState::Win) return false;
        // The controller has decided on a won wave once its interstitial or the game-over screen
        // comes (nothing else shows an interstitial while the ghost attacks).
        const auto& showing = Quvel::Platform::LocalAdNetwork::Instance().Showing();
        const bool interstitial = showing && showing->kind == Quvel::Platform::LocalAdKind::Interstitial;
        const GameOverPanel* over = m_gameOver.Get();
        if (!interstitial && !(over && over->gameObject().activeInHierarchy())) return false;
        m_waves.push_back(Snapshot(WaveOutcome::Win, now));
        m_phase = Phase::GhostWon;
        return true;
    }
    }
    return false;
}

} // namespace sim
