/*
 * Turns a level number into a bot's targets. Awake builds a table by formula, and SetUpBotLevel
 * copies one row into the bot and, above level 0, adds random money and energy. Levels count from
 * 0, and the bot's currentLevel selects the row GetCurrentBulletLife reads. The table must exist
 * before the first SetUpBotLevel, which otherwise returns without doing anything.
 */
#include "game/core/PlayerBotLevel.hpp"

#include <charconv>
#include <cstdint>

#include "engine/core/Context.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Random.hpp"
#include "game/core/KYRPlayerBot.hpp"

std::vector<KYRGame2PlayerBotMission> PlayerBotLevel::BuildMissions() {
    std::vector<KYRGame2PlayerBotMission> rows;
    rows.reserve(kLevels);
    for (int L = 0; L < kLevels; ++L) {
        // The formulas use a level counted from 1, with integer division. For i = 1 that means bed
        // 5, door 3, one weapon and no extras; for i = 4 it means bed 8, door 6, five weapons, two
        // fridges and one stone4.
        const int i = L + 1;
        KYRGame2PlayerBotMission m;
        m.bedLevel = i + 4;
        m.doorLevel = i + 2;
        m.weaponCount = i == 1 ? 1 : i + 1;
        m.bulletTimeLife = 1.0f;
        m.weaponLevel = i;
        m.energyMachineCount = i == 1 ? 1 : i + 1;
        m.energyMachineLevel = i;
        m.serviceCount = m.fridgeCount = m.boosterCount = m.stone1Count = i / 2;
        m.stone2Count = m.stone3Count = i / 3;
        m.stone4Count = i / 4;
        rows.push_back(m);
    }
    return rows;
}

void PlayerBotLevel::Awake() {
    missions = BuildMissions();
}

void PlayerBotLevel::OnEnable() {
    // Enabling the object again must not throw an advanced bot back to level 0.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    SetUpBotLevel(0);
}

void PlayerBotLevel::SetUpBotLevel(int level) {
    KYRPlayerBot* p = player.Get();
    if (!p || level < 0 || level >= static_cast<int>(missions.size())) return;
    const KYRGame2PlayerBotMission& row = missions[static_cast<size_t>(level)];
    p->bedLevel = row.bedLevel;
    p->doorLevel = row.doorLevel;
    p->weaponLevel = row.weaponLevel;
    p->weaponCount = row.weaponCount;
    p->energyMachineCount = row.energyMachineCount;
    p->energyMachineLevel = row.energyMachineLevel;
    p->serviceCount = row.serviceCount;
    p->fridgeCount = row.fridgeCount;
    p->boosterCount = row.boosterCount;
    p->stone1Count = row.stone1Count;
    p->stone2Count = row.stone2Count;
    p->stone3Count = row.stone3Count;
    p->stone4Count = row.stone4Count;
    p->currentLevel = level;
    if (level == 0) return;
    // The bonus comes at every call (after every walk) and grows with the room id: a sleeper in
    // room "3" gets three times the bonus of one in room "1". That is the plan's balance.
    const std::string& id = p->roomId;
    int16_t n = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
    // The whole id has to be a number that fits int16_t: "3" passes, while "3a" or "40000" ends
    // here without a bonus, the row being already applied.
    if (ec != std::errc() || end != id.data() + id.size()) return;
    engine::Random& rng = engine::Context::Current().Rng();
    const int r1 = rng.Range(kBonusMin, kBonusMax + 1);
    const int r2 = rng.Range(kBonusMin, kBonusMax + 1);
    // Widening before the multiplication makes the product 64-bit.
    p->AddMoney(static_cast<int64_t>(r1) * n);
    p->AddEnergy(static_cast<int64_t>(r2) * n);
}

float PlayerBotLevel::GetCurrentBulletLife() const {
    const KYRPlayerBot* p = player.Get();
    if (!p || p->currentLevel < 0 || p->currentLevel >= static_cast<int>(missions.size())) return 0;
    return missions[static_cast<size_t>(p->currentLevel)].bulletTimeLife;
}

void PlayerBotLevel::Inspect(engine::Inspector& in) {
    engine::Publish(in, "missions", missions);
    engine::Publish(in, "player", player);
    engine::PublishAction(in, "SetUpBotLevel", [this](int level) { SetUpBotLevel(level); });
    engine::PublishComputed(in, "currentBulletLife", [this] { return GetCurrentBulletLife(); });
}
