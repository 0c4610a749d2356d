#pragma once
// Watches a second-mode match after every frame, read-only: when each sleeper's door broke and when
// it died (its marker turned dead), the ghost's deaths (the game-over screen opening) and revives
// (the screen closing over a living match), the win (the win screen), and a MinuteRecord at the end
// of every minute of game time. The match is lost when the game-over screen stops offering the
// revive.
//
// Allocates nothing per frame once the match's objects are found (a minute's record aside).
#include <cstdint>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/sim/MatchReport.hpp"

class GameOverPanel;
class GameWinPanel;
class KYRGhostPlayer;
class KYRItemMono;
class KYRPlayerBot;
class PersonKill;

namespace sim {

class GhostObserver {
public:
    // The match's ghost, markers and screens are there.
    bool Ready();
    // After a frame; true when something counted as progress happened (a door, a kill, a death, a
    // revive, a level, the win).
    bool Observe(double gameSeconds);

    bool Won() const { return m_won; }
    bool Lost() const { return m_lost; }
    double WonAt() const { return m_wonAt; }
    int Deaths() const { return m_deaths; }
    int Revives() const { return m_revives; }
    int Kills() const {
        int n = 0;
        for (const SleeperRecord& r : m_sleepers)
            n += r.diedAt >= 0 ? 1 : 0;
        return n;
    }
    const std::vector<SleeperRecord>& Sleepers() const { return m_sleepers; }
    const std::vector<MinuteRecord>& Minutes() const { return m_minutes; }
    // The ghost's level now (1-based; 0 without a ghost).
    int Level() const;

private:
    struct Watched {
        engine::Ref<PersonKill> marker;
        engine::Ref<KYRPlayerBot> bot;
        engine::Ref<KYRItemMono> door;
    };
    void Sample(int minute);

    engine::Ref<KYRGhostPlayer> m_ghost;
    engine::Ref<GameOverPanel> m_gameOver;
    engine::Ref<GameWinPanel> m_win;
    std::vector<Watched> m_watched;
    std::vector<SleeperRecord> m_sleepers;
    std::vector<MinuteRecord> m_minutes;
    bool m_overShown = false;
    bool m_won = false, m_lost = false;
    double m_wonAt = -1;
    int m_deaths = 0, m_revives = 0;
    int m_lastLevel = -1;
    int m_nextMinute = 1;
};

} // namespace sim
