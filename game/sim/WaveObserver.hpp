#pragma once
// Watches a first-mode match after every frame, read-only, and writes a WaveRecord per wave.
//
// A wave, as the match controller plays it and the screen shows it:
//   announced  the ghost notification appears ("The ghost is coming..."): the ghost has been given
//              the wave's health and damage;
//   set off    the notification goes away in the frame the ghost's attack starts: its remaining
//              time is the wave's time limit;
//   decided    the controller reacts to the attack's end: the notification appears again, saying the
//              ghost was killed (its state is Fail) or escaped; or, with the ghost's state Win, the
//              interstitial or the game-over screen comes.
// The match is lost when the game-over screen stops offering the revive; the revive itself shows
// as the next announcement.
#include <cstdint>
#include <optional>

#include "engine/core/Object.hpp"
#include "game/sim/MatchReport.hpp"

class GameOverPanel;
class GamePlayPanel;
class KYRAutoGhost;
class KYRGameController;
class KYRPlayer;

namespace sim {

class WaveObserver {
public:
    enum class Phase { BeforeWave, Announced, Attacking, GhostWon };

    // Call after every frame; `now` is the game time (scaled seconds). Returns true when something
    // moved on (a wave announced, set off or decided).
    bool Observe(double now);

    Phase phase() const { return m_phase; }
    // Waves decided so far, in play order (the last may still learn that it was revived).
    const std::vector<WaveRecord>& Waves() const { return m_waves; }
    // The ghost won the last wave and the game-over screen no longer offers a revive.
    bool Lost() const { return m_lost; }
    // The match has the controller and the HUD the observer needs (right after the scene loads).
    bool Ready();
    // The ghost and the sleeper have registered (in their first frame).
    bool HasPlayers();

private:
    void Resolve();
    WaveRecord Snapshot(WaveOutcome outcome, double now);

    engine::Ref<KYRGameController> m_controller;
    engine::Ref<KYRAutoGhost> m_ghost;
    engine::Ref<KYRPlayer> m_sleeper;
    engine::Ref<GamePlayPanel> m_hud;
    engine::Ref<GameOverPanel> m_gameOver;

    Phase m_phase = Phase::BeforeWave;
    bool m_noticeWasShown = false;
    bool m_lost = false;
    WaveRecord m_current;
    double m_setOffAt = 0;
    std::vector<WaveRecord> m_waves;
};

} // namespace sim
