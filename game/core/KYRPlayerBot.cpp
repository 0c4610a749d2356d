#include "game/core/KYRPlayerBot.hpp"

#include <algorithm>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/PlayerBotLevel.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/items/KYRWeaponItemConfig.hpp"

namespace {

// `names` becomes family1 … family(bound-1). The list is rebuilt only when its length is not the
// one asked for: the routine asks again on every pass, and the levels seldom change.
void Numbered(std::vector<std::string>& names, const char* family, int bound) {
    const size_t want = bound > 1 ? static_cast<size_t>(bound - 1) : 0;
    if (names.size() == want) return;
    names.clear();
    for (int i = 1; i < bound; ++i)
        names.push_back(family + std::to_string(i));
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

} // namespace

void KYRPlayerBot::Start() {
    if (!RegisterWithManager()) return;
    // Room for the longest option list of any record, so that weighing a slot allocates nothing.
    if (const KYRItemConfigManager* records = KYRItemConfigManager::Instance()) {
        size_t most = 0;
        for (const KYRItemConfig* c : records->itemConfigs)
            if (c) most = std::max(most, 1 + c->nextItemNames.size());
        listConfigs.reserve(most);
    }
    needShowUpdate = false;
    StartRoutine(BuildRoutine());
    playerSetting.fireSpeed = 2;
    playerSetting.x2Coin = 1;
    engine::Random& rng = engine::Context::Current().Rng();
    money = rng.Range(0, kStartFundsBound);
    energy = rng.Range(0, kStartFundsBound);
}

void KYRPlayerBot::CheckGhostLevel() {
    if (const KYRGhostPlayer* g = ghostPlayer.Get()) currentLevel = g->currentLevel;
    if (PlayerBotLevel* plan = gameObject().GetComponent<PlayerBotLevel>()) plan->SetUpBotLevel(currentLevel);
}

void KYRPlayerBot::FillNames() {
    Numbered(doorName, "door", doorLevel);
    Numbered(bedName, "bed", bedLevel);
    Numbered(weaponName, "weapon", weaponLevel);
    Numbered(energyName, "gaming", energyMachineLevel);
    serviceName = "service";
    fridgeName = "fridge1";
    boosterName = "booster";
    stone1Name = "stone1";
    stone2Name = "stone2";
    stone3Name = "stone3";
    stone4Name = "stone4";
}

engine::Routine KYRPlayerBot::BuildRoutine() {
    co_await engine::WaitForSeconds(kOpeningWait);
    // The room's slots register in their own first frame; a room seen empty is looked at again
    // every frame rather than taken as empty for the whole match.
    for (;;) {
        const KYRItemMonoManager* slots = KYRItemMonoManager::Instance();
        const auto* room = slots && !roomId.empty() ? slots->GetRoom(roomId) : nullptr;
        if (room && !room->empty()) {
            listItemMono = *room;
            break;
        }
        co_await engine::EndOfFrame();
    }
    for (;;) {
        next = 0;
        FillNames();
        for (size_t i = 0; i < listItemMono.size(); ++i) {
            KYRItemMono* slot = listItemMono[i].Get();
            if (!slot || !SlotStep(*slot)) continue;
            co_await engine::WaitForSeconds(kSlotWait);
            next = 0;
            ClearListItemName();
        }
        co_await engine::WaitForSeconds(kWalkWait);
        CheckGhostLevel();
    }
}

void KYRPlayerBot::LogOnce(const KYRItemMono& slot, const std::string& message) {
    const std::string key = slot.gameObject().name() + ": " + message;
    if (!m_logged.insert(key).second) return;
    engine::Log::Warn("KYRPlayerBot {}: slot {} builds nothing: {}", roomId, slot.gameObject().name(),
                      message);
}

float KYRPlayerBot::CurrentBulletLife() {
    const PlayerBotLevel* plan = gameObject().GetComponent<PlayerBotLevel>();
    return plan ? plan->GetCurrentBulletLife() : 0;
}

void KYRPlayerBot::Build(KYRItemMonoLayer& target, const KYRItemConfig& option) {
    // Copied: the switch replaces the layer's logic, and the name must outlive it.
    const std::string name = option.name;
    target.UpgradeToItem(name, false);
}

bool KYRPlayerBot::SlotStep(KYRItemMono& slot) {
    listConfigs.clear();
    if (slot.listItemCore.empty() || !slot.listItemCore[0]->core) return false;
    const KYRItemConfig* current = slot.listItemCore[0]->core->itemConfig();
    const KYRItemConfigManager* records = KYRItemConfigManager::Instance();
    if (!current || !records) return false;
    // The options: the record's next item, then its list of next items.
    auto take = [&](const std::string& n) {
        KYRItemConfig* c = records->GetConfigWithName(n);
        if (!c) {
            LogOnce(slot, "option \"" + n + "\" of \"" + current->name + "\" has no record");
            listConfigs.clear();
            return false;
        }
        listConfigs.push_back(c);
        return true;
    };
    if (!current->nextItemName.empty() && !take(current->nextItemName)) return false;
    for (const std::string& n : current->nextItemNames)
        if (!take(n)) return false;

    size_t idx = 0;
    while (idx < listConfigs.size() && !listConfigs[idx]->CanBeUpgrade(*this))
        ++idx;
    if (idx == listConfigs.size()) return false;
    // The plan builds on the layer whose index is the option's; with the shipped data every
    // affordable option the plan uses is the first one, on layer 0.
    if (idx >= slot.listItemCore.size()) {
        LogOnce(slot, "option " + std::to_string(idx) + " needs a layer the slot does not have");
        return true;
    }
    KYRItemMonoLayer& target = *slot.listItemCore[idx];
    KYRItemConfig& c = *listConfigs[idx];

    for (const std::string& n : doorName)
        if (c.name == n) Build(target, c);
    for (const std::string& n : bedName)
        if (c.name == n) Build(target, c);

    // Turrets. Every repetition builds and charges again (a sleeper's coins may fall below 0 this
    // way; it then builds nothing until its items have earned again). The bullet lifetime is
    // written into the shared record of that turret level, so it holds for all its turrets.
    auto* weapon = dynamic_cast<KYRWeaponItemConfig*>(&c);
    for (size_t r = 0; r < weaponName.size(); ++r) {
        if (c.name == weaponName.front()) {
            if (weaponCount >= weaponCountTemp && weaponCount >= 1) {
                if (weapon) weapon->bulletLifeTime = CurrentBulletLife();
                Build(target, c);
                if (!ContainListItemName(c.name)) {
                    AddListItemName(c.name);
                    ++weaponCountTemp;
                }
            } else if (weaponLevelCountTemp == weaponCount) {
                next = 1;
            }
        } else if (Contains(c.name, "weapon")) {
            Build(target, c);
            if (weapon) weapon->bulletLifeTime = CurrentBulletLife();
            if (c.name == "weapon" + std::to_string(weaponLevel) && weaponLevelCountTemp < weaponCount)
                ++weaponLevelCountTemp;
        }
    }

    auto option = [&]() -> KYRItemConfig* {
        return next >= 0 && static_cast<size_t>(next) < listConfigs.size()
                   ? listConfigs[static_cast<size_t>(next)]
                   : nullptr;
    };

    // Energy machines: each repetition examines the option under the cursor. The level count reads
    // the chosen option's name, not the examined one's, and so counts only when they agree.
    for (size_t r = 0; r < energyName.size(); ++r) {
        const KYRItemConfig* e = option();
        if (!e) continue;
        if (e->name == energyName.front()) {
            if (energyMachineCount >= energyMachineCountTemp && energyMachineCount >= 1) {
                Build(target, *e);
                if (!ContainListItemName(e->name)) {
                    AddListItemName(e->name);
                    ++energyMachineCountTemp;
                }
            } else if (energyLevelCountTemp == energyMachineCount) {
                next = 6;
            }
        } else if (Contains(e->name, "gaming")) {
            Build(target, *e);
            if (c.name == "gaming" + std::to_string(energyMachineLevel) &&
                energyLevelCountTemp < energyMachineCount)
                ++energyLevelCountTemp;
        }
    }

    struct SingleRule {
        const std::string& name;
        int count;
        int& built;
        int nextWhenFull;
    };
    const SingleRule rules[] = {
        {serviceName, serviceCount, serviceCountTemp, 7}, {fridgeName, fridgeCount, fridgeCountTemp, 8},
        {boosterName, boosterCount, boosterCountTemp, 2}, {stone1Name, stone1Count, stone1CountTemp, 3},
        {stone2Name, stone2Count, stone2CountTemp, 4},
    };
    for (const SingleRule& rule : rules) {
        const KYRItemConfig* e = option();
        if (!e || e->name != rule.name) continue;
        if (rule.count <= rule.built || rule.count < 1) {
            next = rule.nextWhenFull;
        } else {
            Build(target, *e);
            if (!ContainListItemName(e->name)) {
                AddListItemName(e->name);
                ++rule.built;
            }
        }
    }
    return true;
}

void KYRPlayerBot::Inspect(engine::Inspector& in) {
    KYRPlayer::Inspect(in);
    engine::Publish(in, "listItemMono", listItemMono);
    engine::Publish(in, "ghostPlayer", ghostPlayer);
    engine::Publish(in, "bedLevel", bedLevel);
    engine::Publish(in, "doorLevel", doorLevel);
    engine::Publish(in, "weaponCount", weaponCount);
    engine::Publish(in, "weaponLevel", weaponLevel);
    engine::Publish(in, "energyMachineCount", energyMachineCount);
    engine::Publish(in, "energyMachineLevel", energyMachineLevel);
    engine::Publish(in, "serviceCount", serviceCount);
    engine::Publish(in, "fridgeCount", fridgeCount);
    engine::Publish(in, "boosterCount", boosterCount);
    engine::Publish(in, "stone1Count", stone1Count);
    engine::Publish(in, "stone2Count", stone2Count);
    engine::Publish(in, "stone3Count", stone3Count);
    engine::Publish(in, "stone4Count", stone4Count);
    engine::Publish(in, "currentLevel", currentLevel);
    engine::Publish(in, "weaponCountTemp", weaponCountTemp);
    engine::Publish(in, "weaponLevelCountTemp", weaponLevelCountTemp);
    engine::Publish(in, "energyMachineCountTemp", energyMachineCountTemp);
    engine::Publish(in, "energyLevelCountTemp", energyLevelCountTemp);
    engine::Publish(in, "serviceCountTemp", serviceCountTemp);
    engine::Publish(in, "fridgeCountTemp", fridgeCountTemp);
    engine::Publish(in, "boosterCountTemp", boosterCountTemp);
    engine::Publish(in, "stone1CountTemp", stone1CountTemp);
    engine::Publish(in, "stone2CountTemp", stone2CountTemp);
    engine::Publish(in, "doorName", doorName, false);
    engine::Publish(in, "bedName", bedName, false);
    engine::Publish(in, "weaponName", weaponName, false);
    engine::Publish(in, "energyName", energyName, false);
    engine::Publish(in, "next", next);
    engine::PublishAction(in, "CheckGhostLevel", [this] { CheckGhostLevel(); });
}
