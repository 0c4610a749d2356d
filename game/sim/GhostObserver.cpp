/*
 * Polls a running match and turns what has changed since the previous call into records. Ready has
 * to succeed first: it finds the screens and fills m_watched and m_sleepers, which share one index
 * per sleeper. Observe then compares the live objects with the remembered state, stamps times into
 * the sleeper records, counts deaths and revives, and calls Sample for each full minute reached.
 */
#include "game/sim/GhostObserver.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/core/GhostMovement.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/PersonKill.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GameWinPanel.hpp"

namespace sim {

namespace {

constexpr int kBrokenLayer = 0; // a broken door's slot is on "Default"

template <class T> bool PanelShown(const engine::Ref<T>& ref) {
    const T* p = ref.Get();
    return p && p->gameObject().activeInHierarchy();
}

} // namespace

// A filled m_watched marks the search as done, so later calls return at once. Until the movement,
// the GUI and at least one live marker exist it returns false and can be called again.
bool GhostObserver::Ready() {
    if (!m_watched.empty()) return true;
    const GhostMovement* movement = engine::FindObjectOfType<GhostMovement>(true);
    GameGUIManager* gui = GameGUIManager::Instance();
    if (!movement || !gui || movement->personKillsArray.empty()) return false;
    m_gameOver = gui->gameOverPanel;
    m_win = engine::FindObjectOfType<GameWinPanel>(true);
    for (const engine::Ref<PersonKill>& m : movement->personKillsArray) {
        const PersonKill* marker = m.Get();
        if (!marker) continue;
        m_watched.push_back({m, marker->player, {}});
        // The two -1 times mean "not yet"; Observe tests them with < 0 and so stamps each event
        // only once.
        m_sleepers.push_back({marker->roomID, -1, -1, 0});
    }
    m_minutes.reserve(64);
    return !m_watched.empty();
}

int GhostObserver::Level() const {
    const KYRGhostPlayer* g = m_ghost.Get();
    return g ? g->currentLevel + 1 : 0;
}

// Sums coins and energy over the bots that still exist and counts placed items over the watched
// rooms. Without a ghost its fields keep their defaults.
void GhostObserver::Sample(int minute) {
    MinuteRecord m;
    m.minute = minute;
    if (const KYRGhostPlayer* g = m_ghost.Get()) {
        m.ghostLevel = g->currentLevel + 1;
        m.ghostHealth = g->health;
        m.ghostCoins = g->money;
    }
    m.deaths = m_deaths;
    const KYRItemMonoManager* slots = KYRItemMonoManager::Instance();
    for (size_t i = 0; i < m_watched.size(); ++i) {
        if (const KYRPlayerBot* bot = m_watched[i].bot.Get()) {
            m.sleeperCoins += bot->money;
            m.sleeperEnergy += bot->energy;
        }
        if (const auto* room = slots ? slots->GetRoom(m_sleepers[i].roomId) : nullptr)
            for (const engine::Ref<KYRItemMono>& r : *room) {
                const KYRItemMono* slot = r.Get();
                // Doors and beds are not counted as items, nor are slots whose current name is
                // "empty".
                if (!slot || slot->listItemCore.empty() || dynamic_cast<const KYRDoorItemMono*>(slot) ||
                    dynamic_cast<const KYRBedItemMono*>(slot))
                    continue;
                if (slot->listItemCore.front()->CurrentName() != "empty") ++m.items;
            }
    }
    m_minutes.push_back(m);
}

bool GhostObserver::Observe(double gameSeconds) {
    bool progress = false;
    if (!m_ghost)
        if (KYRPlayerManager* players = KYRPlayerManager::Instance())
            m_ghost = dynamic_cast<KYRGhostPlayer*>(players->GhostPlayer());
    const int level = Level();
    // m_lastLevel starts at -1, so the first call sees a change even without a ghost (level 0).
    if (level != m_lastLevel) {
        m_lastLevel = level;
        progress = true;
    }
    for (size_t i = 0; i < m_watched.size(); ++i) {
        Watched& w = m_watched[i];
        SleeperRecord& rec = m_sleepers[i];
        // The door is taken from the bot once and then kept, so its layer can be checked without
        // the bot.
        if (!w.door)
            if (const KYRPlayerBot* bot = w.bot.Get()) w.door = bot->doorItemMono;
        if (rec.doorBrokeAt < 0)
            if (const KYRItemMono* door = w.door.Get())
                if (door->gameObject().layer() == kBrokenLayer) {
                    rec.doorBrokeAt = gameSeconds;
                    progress = true;
                }
        if (rec.diedAt < 0)
            if (const PersonKill* marker = w.marker.Get())
                if (!marker->isAlive) {
                    rec.diedAt = gameSeconds;
                    rec.levelAtKill = level;
                    progress = true;
                }
    }
    const bool over = PanelShown(m_gameOver);
    // Only the change between hidden and shown counts, so a screen open for many frames is one
    // death. m_overShown must be updated after both tests.
    if (over && !m_overShown) {
        ++m_deaths;
        progress = true;
    } else if (!over && m_overShown && !m_lost) {
        ++m_revives;
        progress = true;
    }
    m_overShown = over;
    // Once lost, closing the screen no longer counts as a revive.
    if (over && !m_lost)
        if (const GameOverPanel* panel = m_gameOver.Get())
            if (const engine::GameObject* restart = panel->restartPanel.Get())
                if (restart->activeInHierarchy()) m_lost = true;
    if (!m_won && PanelShown(m_win)) {
        m_won = true;
        double last = 0;
        // The win is dated to the last kill, not to the screen: kills at 100 and 250 with the
        // screen at 253 give 250.
        for (const SleeperRecord& r : m_sleepers)
            last = r.diedAt > last ? r.diedAt : last;
        m_wonAt = last > 0 ? last : gameSeconds;
        progress = true;
    }
    // The small tolerance absorbs rounding in summed frame times. A jump from 50 to 125 seconds
    // samples minutes 1 and 2, both with the present state.
    while (gameSeconds + 1e-9 >= 60.0 * m_nextMinute)
        Sample(m_nextMinute++);
    return progress;
}

} // namespace sim
