#pragma once
// A computer-controlled sleeper of the second mode, registered under its room's numeric id. In its
// first frame it hides the upgrade hints over its room's slots (needShowUpdate false), makes its
// room's turrets fire twice as often (fireSpeed 2), takes no income doubler (x2Coin 1) and starts
// with 0 to 49 coins and 0 to 49 energy, drawn from the context's seeded generator. Its walk to
// bed is the scripted walk of its PersonMovement (isBot). It dies when the ghost touches its bed:
// its object is deactivated and its marker turns dead, which also ends its build routine.
//
// Build routine: after 6 seconds of scaled time it walks over its room's item slots again and
// again; at each slot (SlotStep) it spends coins and energy on what the current row of its build
// plan (PlayerBotLevel, on the same object) allows, paying through UpgradeToItem(name, false). A
// slot with an affordable option costs 0.5 seconds; after each walk it waits 0.5 seconds and takes
// the plan row of the ghost's level (CheckGhostLevel), so the plan follows the ghost one walk late.
//
// Cursor positions: the single-item rules and the turret and energy rules move `next` to fixed
// positions of the empty slot's option list, which must hold weapon1 at 0, gaming1 at 1, stone1 at
// 2, stone2 at 3, service at 6, fridge1 at 7 and booster at 8 (the shipped "empty" record does).
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/core/KYRPlayer.hpp"

class KYRGhostPlayer;
class KYRItemConfig;

class KYRPlayerBot : public KYRPlayer {
public:
    ENGINE_COMPONENT(KYRPlayerBot, KYRPlayer)

    static constexpr int kStartFundsBound = 50; // opening coins and energy are below this
    static constexpr float kOpeningWait = 6;    // seconds before the first walk
    static constexpr float kSlotWait = 0.5f;    // seconds after a slot with an affordable option
    static constexpr float kWalkWait = 0.5f;    // seconds after each walk over the slots

    std::vector<engine::Ref<KYRItemMono>> listItemMono; // the room's slots, taken when the routine begins
    engine::Ref<KYRGhostPlayer> ghostPlayer;            // the user's ghost; set in the scene

    // The current row of the build plan (exclusive level bounds and counts).
    int bedLevel = 0, doorLevel = 0, weaponCount = 0, weaponLevel = 0, energyMachineCount = 0,
        energyMachineLevel = 0, serviceCount = 0, fridgeCount = 0, boosterCount = 0, stone1Count = 0,
        stone2Count = 0, stone3Count = 0, stone4Count = 0;
    int currentLevel = 0; // index of the current plan row (= the ghost's level index)

    // What has been built over the whole match.
    int weaponCountTemp = 1;        // one more than the number of turrets built
    int weaponLevelCountTemp = 0;   // turrets counted as upgraded to the plan's weapon level
    int energyMachineCountTemp = 1; // one more than the number of energy machines built
    int energyLevelCountTemp = 0;   // energy machines counted as upgraded to the plan's machine level
    int serviceCountTemp = 0, fridgeCountTemp = 0, boosterCountTemp = 0, stone1CountTemp = 0,
        stone2CountTemp = 0;

    std::vector<KYRItemConfig*> listConfigs; // the options of the slot under consideration
    std::vector<std::string> doorName, bedName, weaponName, energyName;
    std::string serviceName, fridgeName, boosterName, stone1Name, stone2Name, stone3Name, stone4Name;
    int next = 0;                       // cursor into listConfigs
    std::set<std::string> listItemName; // names built in the current slot step

    // Registration first; a refused registration ends the step there.
    void Start() override;

    // The plan row of the ghost's current level, through the PlayerBotLevel on this object.
    void CheckGhostLevel();
    bool ContainListItemName(const std::string& name) const { return listItemName.count(name) > 0; }
    void AddListItemName(const std::string& name) { listItemName.insert(name); }
    void ClearListItemName() { listItemName.clear(); }

    // The name lists of the current plan row ("door1" … "door{doorLevel - 1}", and so on) and the
    // single names.
    void FillNames();
    // One slot step on `slot`; true when the slot had an option this sleeper can afford. A slot
    // whose options name a record that does not exist, or whose chosen option's index is past its
    // layers, builds nothing (logged once per slot).
    bool SlotStep(KYRItemMono& slot);

    void Inspect(engine::Inspector& in) override;

private:
    engine::Routine BuildRoutine();
    // Switches layer `target` to `option`, charging this sleeper.
    void Build(KYRItemMonoLayer& target, const KYRItemConfig& option);
    float CurrentBulletLife();
    void LogOnce(const KYRItemMono& slot, const std::string& message);

    std::set<std::string> m_logged;
};
