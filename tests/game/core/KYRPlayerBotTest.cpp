// The computer sleeper's build plan and its build routine: plan rows, the room-id bonus, the slot
// step's door, bed, turret and single-item rules, and the slot steps that build nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/PlayerBotLevel.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRWeaponItemConfig.hpp"
#include "support/GhostModeFixture.hpp"

namespace {

// Tests the computer sleeper from its plan table to the slots it builds on. `PlayerBotLevel` picks
// a row by the ghost's level and passes its limits to the bot, `FillNames` turns the levels into
// lists of item names, and `SlotStep` uses lists, quotas and funds to act on one slot. Some tests
// let the bot's own routine walk the slots; others call `SlotStep` directly to look at a single
// decision. After a change of level the tests call `FillNames` again before they rely on the
// lists.
class KYRPlayerBotTest : public test::GhostModeFixture {
protected:
    // A bot of room `roomId` with its plan, door and bed slots and `empties` empty item slots.
    void BuildBot(const std::string& roomId = "2", int empties = 0) {
        BuildGhostScene({0, -5, 0}, [&] {
            room = AddBotRoom(roomId, {0, 0.6f}, {0, 3});
            // The plan is tied to its bot while the component is being added, within the scene's
            // own build step.
            plan = room.bot->gameObject().AddComponentWith<PlayerBotLevel>(
                [&](PlayerBotLevel& p) { p.player = room.bot; });
            items.clear();
            for (int i = 0; i < empties; ++i)
                items.push_back(AddItemSlot(roomId, {2.0f + static_cast<float>(i), 2, 0}, {"empty"}));
        });
        bot = room.bot;
    }
    // Sets both amounts instead of adding to them, so a test knows the exact funds whatever the
    // bot earned or spent before.
    void Fund(int money, int energy) {
        bot->money = money;
        bot->energy = energy;
    }
    static std::string Name(KYRItemMono& slot, size_t layer = 0) {
        return slot.listItemCore[layer]->CurrentName();
    }

    BotRoom room;
    KYRPlayerBot* bot = nullptr;
    PlayerBotLevel* plan = nullptr;
    std::vector<KYRItemMono*> items;
};

TEST(PlayerBotLevelTable, RowsFollowTheGhostsLevel) {
    const std::vector<KYRGame2PlayerBotMission> rows = PlayerBotLevel::BuildMissions();
    ASSERT_EQ(rows.size(), 25u);
    struct Case {
        size_t row;
        int bed, door, weapons, weaponLevel, machines, machineLevel, singles, stone2, stone3, stone4;
    };
    // Row 0 does not follow the later steps: from row 1 to row 24 the weapon count is the row plus
    // 2 (3 and 26), while row 0 has 1. The machine count behaves the same way.
    for (const Case c : {Case{0, 5, 3, 1, 1, 1, 1, 0, 0, 0, 0}, Case{1, 6, 4, 3, 2, 3, 2, 1, 0, 0, 0},
                         Case{24, 29, 27, 26, 25, 26, 25, 12, 8, 8, 6}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        const KYRGame2PlayerBotMission& m = rows[c.row];
        EXPECT_EQ(m.bedLevel, c.bed);
        EXPECT_EQ(m.doorLevel, c.door);
        EXPECT_EQ(m.weaponCount, c.weapons);
        EXPECT_EQ(m.weaponLevel, c.weaponLevel);
        EXPECT_EQ(m.energyMachineCount, c.machines);
        EXPECT_EQ(m.energyMachineLevel, c.machineLevel);
        // These four counts share one expected value in each of the rows checked here.
        for (int n : {m.serviceCount, m.fridgeCount, m.boosterCount, m.stone1Count})
            EXPECT_EQ(n, c.singles);
        EXPECT_EQ(m.stone2Count, c.stone2);
        EXPECT_EQ(m.stone3Count, c.stone3);
        EXPECT_EQ(m.stone4Count, c.stone4);
        EXPECT_FLOAT_EQ(m.bulletTimeLife, 1.0f);
    }
}

TEST_F(KYRPlayerBotTest, NameListsStopBelowThePlansLevels) {
    BuildBot();
    EXPECT_EQ(bot->currentLevel, 0) << "row 0 from the start";
    // The plan's level is an upper bound that is itself left out: door level 3 gives door1 and
    // door2, bed level 5 ends at bed4, and weapon level 1 gives no names at all.
    bot->FillNames();
    EXPECT_EQ(bot->doorName, (std::vector<std::string>{"door1", "door2"}));
    EXPECT_EQ(bot->bedName, (std::vector<std::string>{"bed1", "bed2", "bed3", "bed4"}));
    EXPECT_TRUE(bot->weaponName.empty());
    EXPECT_TRUE(bot->energyName.empty());
    plan->SetUpBotLevel(24);
    bot->FillNames();
    EXPECT_EQ(bot->doorName.back(), "door26");
    EXPECT_EQ(bot->bedName.back(), "bed28");
    EXPECT_EQ(bot->weaponName.size(), 24u);
}

TEST_F(KYRPlayerBotTest, LevelOneBotWithThirtyCoinsUpgradesItsFirstDoorOrBedOnly) {
    BuildBot("2", 1);
    Fund(30, 0);
    Seconds(5.9, kStep);
    EXPECT_EQ(Name(*room.door), "door1") << "nothing before 6 seconds";
    // Funds are set again right before the walk begins at 6 seconds, so the 14 left over show a
    // price of 16 for door2.
    Fund(30, 0);
    Seconds(0.3, kStep); // the first slot step of the first walk, within its half-second wait
    EXPECT_EQ(Name(*room.door), "door2");
    EXPECT_EQ(bot->money, 14);
    // The walk goes on to the bed, which 14 coins do not pay for, and to an empty slot, which gets
    // no turret at ghost level 1.
    EXPECT_FALSE(bot->SlotStep(*room.bed));
    // True does not mean that something was built: the slot stays empty and the coins are
    // untouched.
    EXPECT_TRUE(bot->SlotStep(*items[0]));
    EXPECT_EQ(Name(*room.bed), "bed1");
    EXPECT_EQ(Name(*items[0]), "empty");
    EXPECT_EQ(bot->money, 14);
}

TEST_F(KYRPlayerBotTest, RowOneBuildsWeaponOneOnAtMostWeaponCountEmptySlots) {
    BuildBot("2", 5);
    plan->SetUpBotLevel(1);
    bot->FillNames();
    // Three weapons at 8 coins cost 24, so money is no limit here. The plan's quota of 3 is what
    // stops the building, with five slots on offer.
    Fund(1000, 1000);
    int built = 0;
    for (KYRItemMono* slot : items) {
        const int before = bot->money;
        // Puts the cursor back to the first option and drops the collected names, so each slot is
        // judged from the start and not from where the last step ended.
        bot->next = 0;
        bot->ClearListItemName();
        EXPECT_TRUE(bot->SlotStep(*slot));
        if (Name(*slot) == "weapon1") {
            ++built;
            EXPECT_EQ(before - bot->money, 8);
        }
    }
    EXPECT_EQ(built, 3);
    // The counter ends one above the quota of 3, so it is not the number of weapons built.
    EXPECT_EQ(bot->weaponCountTemp, 4);
    auto* weapon =
        dynamic_cast<KYRWeaponItemConfig*>(KYRItemConfigManager::Instance()->GetConfigWithName("weapon1"));
    // The cast gives null both for a missing record and for one that is not a weapon, so this one
    // check covers both before the read below.
    ASSERT_NE(weapon, nullptr);
    EXPECT_FLOAT_EQ(weapon->bulletLifeTime, 1.0f) << "the plan's bullet life, written into the record";
}

TEST_F(KYRPlayerBotTest, BonusAfterEachWalkGrowsWithTheRoomId) {
    BuildBot("2");
    bool different = false;
    for (int i = 0; i < 40; ++i) {
        // Clears the last round's bonus, so the amounts read below are this round's bonus alone.
        Fund(0, 0);
        plan->SetUpBotLevel(3);
        EXPECT_GE(bot->money, 100);
        // For room 2 the bonus is even and lies between 2 * 50 = 100 and 2 * 249 = 498.
        EXPECT_LE(bot->money, 498);
        EXPECT_GE(bot->energy, 100);
        EXPECT_LE(bot->energy, 498);
        EXPECT_EQ(bot->money % 2, 0);
        // One pair of draws may be equal by chance, so a single difference within the forty rounds
        // is enough.
        different |= bot->money != bot->energy;
    }
    EXPECT_TRUE(different) << "coins and energy are drawn separately";
    Fund(0, 0);
    plan->SetUpBotLevel(0);
    EXPECT_EQ(bot->money, 0) << "row 0 gives no bonus";
}

TEST_F(KYRPlayerBotTest, FullSingleQuotaMovesTheCursorAlongTheEmptySlotsOptions) {
    BuildBot("2", 1);
    bot->FillNames();
    bot->serviceCount = 0;
    bot->fridgeCount = 1;
    // Ample funds leave the quotas as the only thing that can turn an option down.
    Fund(100000, 100000);
    // Position 6 among the empty slot's options is the service and 7 is the fridge. With a service
    // quota of 0 the step moves on within the same call, and the skipped service is not counted.
    bot->next = 6;
    EXPECT_TRUE(bot->SlotStep(*items[0]));
    EXPECT_EQ(bot->next, 7) << "no service allowed: on to the fridge";
    EXPECT_EQ(Name(*items[0]), "fridge1");
    EXPECT_EQ(bot->serviceCountTemp, 0);
    EXPECT_EQ(bot->fridgeCountTemp, 1);
}

TEST_F(KYRPlayerBotTest, SlotStepsThatCannotBuildLeaveTheSlotAndLogOnce) {
    BuildBot("2", 1);
    bot->FillNames();
    // The first affordable option (gaming1, at 1) needs a layer the one-layer slot lacks.
    Fund(7, 600);
    // Marks the journal's present end, so that only messages from the steps below are counted.
    const size_t from = engine.context().Journal().Entries().size();
    EXPECT_TRUE(bot->SlotStep(*items[0]));
    // The same step is repeated on purpose: it fails again, yet the journal must hold one message
    // and not two.
    EXPECT_TRUE(bot->SlotStep(*items[0]));
    EXPECT_EQ(Name(*items[0]), "empty");
    EXPECT_EQ(bot->money, 7);
    EXPECT_EQ(engine.context().Journal().Count("builds nothing", from), 1u);

    // An option that names no record.
    KYRItemConfig* door = KYRItemConfigManager::Instance()->GetConfigWithName("door1");
    ASSERT_NE(door, nullptr);
    // The unknown name is added behind the real options. It still stops the whole step: 1000 coins
    // would pay for door2 at 16, but the door stays door1.
    door->nextItemNames.push_back("noSuchRecord");
    Fund(1000, 1000);
    EXPECT_FALSE(bot->SlotStep(*room.door));
    EXPECT_FALSE(bot->SlotStep(*room.door));
    // Takes the added name out again, so the record has its own options back.
    door->nextItemNames.pop_back();
    EXPECT_EQ(Name(*room.door), "door1");
    EXPECT_EQ(engine.context().Journal().Count("noSuchRecord", from), 1u);
}

TEST_F(KYRPlayerBotTest, RoutineWaitsForItsRoomsSlots) {
    BuildGhostScene({0, -5, 0}, [&] {
        engine::GameObject* go = Make("Bot7");
        bot = go->AddComponentWith<KYRPlayerBot>([&](KYRPlayerBot& b) {
            b.roomId = "7";
            b.ghostPlayer = ghost;
        });
        plan = go->AddComponentWith<PlayerBotLevel>([&](PlayerBotLevel& p) { p.player = bot; });
    });
    // Runs past the 6 seconds after which a bot with slots would start to build. With no slot in
    // room 7 the list stays empty, and the routine must keep looking instead of ending.
    Seconds(7, kStep);
    EXPECT_TRUE(bot->listItemMono.empty());
    KYRDoorItemMono* door = nullptr;
    Build([&] { door = AddSlot<KYRDoorItemMono>("7", {3, 3, 0}, {"door1"}); });
    // Enough for door2 at 16. The slot appeared only after the bot had started, so the upgrade
    // shows that the waiting routine found it.
    Fund(30, 0);
    Seconds(1, kStep);
    EXPECT_EQ(bot->listItemMono.size(), 1u);
    EXPECT_EQ(Name(*door), "door2");
}

} // namespace
