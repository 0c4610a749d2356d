/*
 * Builds the ghost's level table by formula and copies rows from it onto the ghost. The table
 * lives here while the current level and experience live on the ghost, so each query first looks
 * up the row for the ghost's level. Awake must fill the table before the first enable applies row
 * 0. Later, CheckExpToUpgrade compares the ghost's experience with its row and applies the next
 * one.
 */
#include "game/core/GhostPlayerLevel.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "game/core/Int32Math.hpp"
#include "game/core/KYRGhostPlayer.hpp"

namespace {
struct GhostPlayerLevelStatics {
    engine::Ref<GhostPlayerLevel> Instance;
};
} // namespace

GhostPlayerLevel* GhostPlayerLevel::Instance() {
    return engine::ContextLocal<GhostPlayerLevelStatics>().Instance.Get();
}

std::vector<KYRGame2Mission> GhostPlayerLevel::BuildMissions() {
    std::vector<KYRGame2Mission> rows;
    rows.reserve(kLevels);
    // Example for i = 8, stored in row 7: health 448, damage 13, experience need 960, money 36,
    // attachTime 75, ghostIndex 1.
    for (int i = 1; i <= kLevels; ++i) {
        KYRGame2Mission m;
        const float fi = static_cast<float>(i);
        m.health = static_cast<float>(static_cast<int>(fi * fi * 7.0f));
        // The cast drops the half that odd levels produce: level 1 gives 2.5 and stores 2, level 3
        // gives 5.5 and stores 5.
        m.damage = static_cast<float>(static_cast<int>(1.5 * i + 1.0));
        m.speed = 2.5f;
        m.expToUpgrade = static_cast<float>(static_cast<int>(fi * fi * 15.0f));
        m.expPlus = fi;
        // Level 1 earns 20; from level 2 on 20 + 2 i (24 at level 2).
        m.moneyPlus = i == 1 ? 20 : 20 + 2 * i;
        m.missionIndex = i;
        m.attachTime = 12.0f + 9.0f * static_cast<float>(i - 1);
        m.waitingForAttach = 1;
        m.attackSpeed = 1;
        // Integer division changes the index every seven levels: 1 to 7 give 0, 8 to 14 give 1, 22
        // to 25 give 3.
        m.ghostIndex = (i - 1) / 7;
        rows.push_back(m);
    }
    return rows;
}

void GhostPlayerLevel::Awake() {
    engine::ContextLocal<GhostPlayerLevelStatics>().Instance = this;
    missions = BuildMissions();
}

void GhostPlayerLevel::OnEnable() {
    // A second enable must not put the ghost back to level 0 or repeat the hold.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    // Comes before ShowExp, which needs the level already set.
    SetUpGhostLevel(0);
    StartRoutine(OpeningHold());
    if (KYRGhostPlayer* g = ghost.Get()) {
        g->defaultPos = transform().position();
        g->ShowExp(); // level 1 and its need from the start, not only after the first gain
    }
}

engine::Routine GhostPlayerLevel::OpeningHold() {
    if (KYRGhostPlayer* g = ghost.Get()) g->isStarting = false;
    co_await engine::WaitForSeconds(kOpeningHold);
    // The ghost is looked up again because it may have gone during the wait; a pointer kept from
    // before could dangle.
    if (KYRGhostPlayer* g = ghost.Get()) g->isStarting = true;
}

void GhostPlayerLevel::SetUpGhostLevel(int level) {
    KYRGhostPlayer* g = ghost.Get();
    if (!g) return;
    // An index outside the table leaves the ghost's values alone but is still stored below;
    // Current then finds no row and the queries answer 0.
    if (level >= 0 && static_cast<size_t>(level) < missions.size()) {
        const KYRGame2Mission& row = missions[static_cast<size_t>(level)];
        g->health = row.health;
        g->fullhealth = row.health;
        g->speed = row.speed;
        g->damage = row.damage;
    }
    g->currentLevel = level;
}

bool GhostPlayerLevel::CanLevelUp() const {
    const KYRGhostPlayer* g = ghost.Get();
    // The size becomes an int before the subtraction, so an empty table gives -1 rather than a
    // huge unsigned number. With 25 rows, level 23 can still rise and level 24 cannot.
    return g && g->currentLevel < static_cast<int>(missions.size()) - 1;
}

void GhostPlayerLevel::CheckExpToUpgrade() {
    KYRGhostPlayer* g = ghost.Get();
    if (!g || !CanLevelUp()) return;
    const KYRGame2Mission* row = Current();
    if (!row || g->currentExp < row->expToUpgrade) return;
    // With 40 experience at level index 0, whose need is 15, the ghost rises one level and the
    // other 25 are dropped.
    g->currentExp = 0;
    SetUpGhostLevel(g->currentLevel + 1);
}

const KYRGame2Mission* GhostPlayerLevel::Current() const {
    const KYRGhostPlayer* g = ghost.Get();
    if (!g || g->currentLevel < 0 || static_cast<size_t>(g->currentLevel) >= missions.size()) return nullptr;
    // Points into the table, so it must not be kept once the table is rebuilt.
    return &missions[static_cast<size_t>(g->currentLevel)];
}

float GhostPlayerLevel::PlusExp() const {
    const KYRGame2Mission* row = Current();
    return row ? row->expPlus : 0.0f;
}
float GhostPlayerLevel::GetMaxExpLevel() const {
    const KYRGame2Mission* row = Current();
    return row ? row->expToUpgrade : 0.0f;
}
float GhostPlayerLevel::GetMaxHealthLevel() const {
    const KYRGame2Mission* row = Current();
    return row ? row->health : 0.0f;
}
int GhostPlayerLevel::GetCurrentLevelCoinPlus() const {
    const KYRGame2Mission* row = Current();
    return row ? row->moneyPlus : 0;
}
float GhostPlayerLevel::GetCurrentLevelDamege() const {
    const KYRGame2Mission* row = Current();
    return row ? row->damage : 0.0f;
}

// Raising every row lets the bonus outlast a level-up: adding 5 makes level 2 pay 29 and level 3
// pay 31.
void GhostPlayerLevel::PlusCoinToAllLevel(int money) {
    for (KYRGame2Mission& row : missions)
        row.moneyPlus = kyr::AddSaturated(row.moneyPlus, money);
}

void GhostPlayerLevel::Inspect(engine::Inspector& in) {
    engine::Publish(in, "missions", missions, false);
    engine::Publish(in, "ghost", ghost);
    engine::PublishComputed(in, "PlusExp", [this] { return PlusExp(); });
    engine::PublishComputed(in, "GetMaxExpLevel", [this] { return GetMaxExpLevel(); });
    engine::PublishComputed(in, "GetCurrentLevelCoinPlus", [this] { return GetCurrentLevelCoinPlus(); });
    engine::PublishComputed(in, "GetCurrentLevelDamege", [this] { return GetCurrentLevelDamege(); });
    engine::PublishAction(in, "SetUpGhostLevel", [this](int level) { SetUpGhostLevel(level); });
    engine::PublishAction(in, "CheckExpToUpgrade", [this] { CheckExpToUpgrade(); });
    engine::PublishAction(in, "PlusCoinToAllLevel", [this](int money) { PlusCoinToAllLevel(money); });
}
