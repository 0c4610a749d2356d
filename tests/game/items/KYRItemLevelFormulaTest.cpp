/*
 * Checks the formulas that write prices, strengths and texts onto item records, level by level and
 * for two modes. Most tests run Apply on a registry of the shipped records and read the results
 * back by name. The last two use small hand-made sets to show where a family ends and what a
 * record of the wrong class stops. A registry has to be built before any typed lookup, because the
 * lookup goes through the current registry instance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/items/ItemRecordStore.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRBoosterItemConfig.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYRFridgeItemConfig.hpp"
#include "game/items/KYRGamingItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemLevelFormula.hpp"
#include "game/items/KYRServiceItemConfig.hpp"
#include "game/items/KYRStoneCoinItemConfig.hpp"
#include "game/items/KYRWeaponItemConfig.hpp"
#include "support/EngineFixture.hpp"

namespace {

using Mode = KYRItemLevelFormula::Mode;
// Largest 32-bit int, the value at which prices stop growing instead of wrapping to negative
// numbers.
constexpr int kMax = 2147483647;

class LevelFormula : public test::EngineFixture {
protected:
    // Holds plain pointers only, so the records must be kept alive elsewhere: in owned for
    // hand-made ones, in the record store for shipped ones.
    KYRItemConfigManager* Registry(std::vector<KYRItemConfig*> records) {
        return Make("Registry")->AddComponentWith<KYRItemConfigManager>([&](KYRItemConfigManager& m) {
            m.itemConfigs = std::move(records);
        });
    }
    KYRItemConfigManager* ShippedRegistry() {
        // EXPECT is used because ASSERT can only return from a void function. A failed load is
        // therefore reported with the store's error text and the call goes on.
        EXPECT_TRUE(ItemRecordStore::Current().EnsureLoaded()) << ItemRecordStore::Current().Error();
        return Registry(ItemRecordStore::Current().List());
    }
    // Finds a record and checks its class in one go: a wrong class gives null from the cast. The
    // failure is recorded but null is still returned, so callers that read several fields assert
    // on the pointer first.
    template <class C> C* Get(const std::string& name) {
        auto* c = dynamic_cast<C*>(KYRItemConfigManager::Instance()->GetConfigWithName(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The default price of 999 is a marker. The formulas do not produce it for the levels used
    // here, so a record that still has it was not touched.
    template <class C> C* Own(const std::string& name, int money = 999) {
        auto c = std::make_unique<C>();
        c->name = name;
        c->money = money;
        // Taken before the move, since c is empty once owned has the record.
        C* raw = c.get();
        owned.push_back(std::move(c));
        return raw;
    }
    std::vector<std::unique_ptr<KYRItemConfig>> owned;
};

// The telling rows of the first mode's formulas, including the saturated prices of level 29.
struct Row {
    // Some columns serve several families: doorMoney is also the weapon price, and levelledEnergy
    // is the energy price of doors, weapons and beds.
    int L;
    float doorHealth, doorFill;
    int doorMoney, levelledEnergy, weaponDamage, bedMoney, bedCoins, gamingMoney, gamingEnergy;
    int stoneEnergy, stoneCoins; // -1: the family has no such level
};

TEST_F(LevelFormula, FirstModeTellingRows) {
    KYRItemConfigManager* registry = ShippedRegistry();
    ASSERT_TRUE(KYRItemLevelFormula::Apply(*registry, Mode::First));
    // The columns follow simple laws. Door money is 8 doubled per level, so level 5 costs 128 and
    // level 29 would need 2^31, one more than an int holds. Levelled energy is 0 up to level 4 and
    // 2^(L-1) from level 5, where it is 16. A bed costs the same as a door except that level 1 is
    // free, and it yields 2^L coins. A gaming machine costs 100 doubled per level and gives 3L - 2
    // energy, so 13 at level 5.
    const Row rows[] = {
        {1, 14, 1, 8, 0, 3, 0, 2, 100, 1, 500, 32},
        {2, 28, 2, 16, 0, 4, 16, 4, 200, 4, 1000, 64},
        {4, 56, 5, 64, 0, 6, 64, 16, 800, 10, 4000, 256},
        {5, 70, 7, 128, 16, 7, 128, 32, 1600, 13, 8000, 512},
        {10, 140, 14, 4096, 512, 12, 4096, 1024, 51200, 28, 256000, 16384},
        {15, 210, 21, 131072, 16384, 17, 131072, 32768, 1638400, 43, 8192000, 524288},
        {29, 406, 40, kMax, 268435456, 31, kMax, 536870912, kMax, 85, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.L));
        const std::string L = std::to_string(r.L);
        auto* door = Get<KYRDoorItemConfig>("door" + L);
        auto* weapon = Get<KYRWeaponItemConfig>("weapon" + L);
        auto* bed = Get<KYBBedItemConfig>("bed" + L);
        auto* gaming = Get<KYRGamingItemConfig>("gaming" + L);
        ASSERT_TRUE(door && weapon && bed && gaming);
        EXPECT_EQ(door->currentHealth, r.doorHealth);
        EXPECT_EQ(door->fillHealth, r.doorFill);
        EXPECT_EQ(door->money, r.doorMoney);
        EXPECT_EQ(weapon->money, r.doorMoney);
        EXPECT_EQ(door->enery, r.levelledEnergy);
        EXPECT_EQ(weapon->enery, r.levelledEnergy);
        EXPECT_EQ(bed->enery, r.levelledEnergy);
        EXPECT_EQ(weapon->damage, r.weaponDamage);
        EXPECT_EQ(bed->money, r.bedMoney);
        EXPECT_EQ(bed->coinPlus, r.bedCoins);
        EXPECT_EQ(gaming->money, r.gamingMoney);
        EXPECT_EQ(gaming->energyPlus, r.gamingEnergy);
        EXPECT_EQ(gaming->enery, 0);
        // Stone records are looked up only for rows with a real level, since the lookup itself
        // reports a missing record as a failure.
        if (r.stoneEnergy >= 0) {
            auto* stone = Get<KYRStoneCoinItemConfig>("stone" + L);
            ASSERT_NE(stone, nullptr);
            EXPECT_EQ(stone->enery, r.stoneEnergy);
            EXPECT_EQ(stone->coinPlus, r.stoneCoins);
            EXPECT_EQ(stone->money, 0);
        }
    }
}

// Every door level, both modes, against the whole-number forms of the formulas; and the energy
// prices that saturate from level 32 on.
TEST_F(LevelFormula, DoorHealthOverAllLevelsInBothModesAndEnergySaturation) {
    KYRItemConfigManager* registry = ShippedRegistry();
    for (Mode mode : {Mode::First, Mode::Second}) {
        ASSERT_TRUE(KYRItemLevelFormula::Apply(*registry, mode));
        for (int L = 1; L <= 40; ++L) {
            auto* door = Get<KYRDoorItemConfig>("door" + std::to_string(L));
            ASSERT_NE(door, nullptr);
            if (mode == Mode::First) {
                EXPECT_EQ(door->currentHealth, 14 * L) << L;
                // Whole-number division drops the fraction, as the fill value does: level 4 gives
                // 28 / 5 = 5.
                EXPECT_EQ(door->fillHealth, 7 * L / 5) << L;
            } else {
                EXPECT_EQ(door->currentHealth, 30 * L) << L;
                EXPECT_EQ(door->fillHealth, 2 * L) << L;
            }
            // A wrapped price would show up as a negative number.
            EXPECT_GE(door->money, 0) << L;
            EXPECT_GE(door->enery, 0) << L;
        }
    }
    // The loop ended with the second mode, so these are its values. Door energy is 2^30 at level
    // 31 and would be 2^31 at level 32. Gaming money is 100 * 2^24 = 1677721600 at level 25, and
    // the next doubling no longer fits.
    EXPECT_EQ(Get<KYRDoorItemConfig>("door31")->enery, 1073741824);
    EXPECT_EQ(Get<KYRDoorItemConfig>("door32")->enery, kMax);
    EXPECT_EQ(Get<KYRWeaponItemConfig>("weapon40")->enery, kMax);
    EXPECT_EQ(Get<KYRGamingItemConfig>("gaming25")->money, 1677721600);
    EXPECT_EQ(Get<KYRGamingItemConfig>("gaming26")->money, kMax);
    EXPECT_EQ(Get<KYBBedItemConfig>("bed30")->coinPlus, 1073741824);
}

struct TextCase {
    const char* record;
    const char* displayName;
    const char* first;  // description in the first mode
    const char* second; // in the second mode
};

TEST_F(LevelFormula, TextsOfBothModes) {
    KYRItemConfigManager* registry = ShippedRegistry();
    // The numbers come from the formulas: door 3 has 14 * 3 = 42 health in the first mode and 30 *
    // 3 = 90 in the second, while weapon 3 deals 5 in both. Texts are compared exactly, including
    // the space that ends the names without a level.
    const TextCase cases[] = {
        {"door3", "Door Lv 3", "Blood Volume: 42HP", "Blood Volume: 90HP"},
        {"weapon3", "Weapon Lv 3", "Attack Power: 5HP", "Attack Power: 5HP"},
        {"bed2", "Bed Lv 2", "Produce: 4 coins/second", "Procuce: 4 coins/second"},
        {"gaming2", "Energy Machine Lv 2", "Earn Energy: 4/second", "Earn Energy: 4/second"},
        {"stone1", "Stone Lv 1", "Produce: 32/second", "Procuce: 32/second"},
        {"service", "Service ", "Effect: Door blood return: 2%/second",
         "Effect: Door blood return: 2%/second"},
        {"fridge1", "Fridge ", "Effect: Slow the Somnivore's attack speed by 20%",
         "Effect: Slow the Somnivore's attack speed by 20%"},
        {"booster", "Booster ", "Effect: Increase the weapons's attack speed by 50%",
         "Effect: Increase the weapons's attack speed bu 50%"},
    };
    // Both modes run on the same records, so the second run has to replace the texts of the first
    // completely.
    for (Mode mode : {Mode::First, Mode::Second}) {
        ASSERT_TRUE(KYRItemLevelFormula::Apply(*registry, mode));
        for (const TextCase& c : cases) {
            KYRItemConfig* r = registry->GetConfigWithName(c.record);
            ASSERT_NE(r, nullptr) << c.record;
            EXPECT_EQ(r->displayName, c.displayName);
            EXPECT_EQ(r->description, mode == Mode::First ? c.first : c.second);
        }
    }
    // Items without levels have one fixed price, paid in energy alone.
    for (const char* single : {"service", "fridge1", "booster"}) {
        EXPECT_EQ(registry->GetConfigWithName(single)->money, 0);
        EXPECT_EQ(registry->GetConfigWithName(single)->enery, 150);
    }
}

TEST(LevelFormulaText, FloatsHaveAtMostSevenDigitsAndNoTrailingZeros) {
    EXPECT_EQ(KYRItemLevelFormula::FormatFloat(42.0f), "42");
    EXPECT_EQ(KYRItemLevelFormula::FormatFloat(0.5f * 100.0f), "50");
    EXPECT_EQ(KYRItemLevelFormula::FormatFloat(0.02f * 100.0f), "2");
    EXPECT_EQ(KYRItemLevelFormula::FormatFloat(2.5f), "2.5");
    // 33.3 has no exact binary form, so the text is right only because it is rounded to few enough
    // digits.
    EXPECT_EQ(KYRItemLevelFormula::FormatFloat(0.333f * 100.0f), "33.3");
}

TEST_F(LevelFormula, FamilyEndsAtItsFirstMissingLevelAndOnlyFridgeOneIsTouched) {
    std::vector<KYRItemConfig*> records;
    for (int L = 1; L <= 6; ++L)
        records.push_back(Own<KYRDoorItemConfig>("door" + std::to_string(L)));
    records.push_back(Own<KYRDoorItemConfig>("door8"));
    records.push_back(Own<KYRWeaponItemConfig>("weapon1"));
    records.push_back(Own<KYRFridgeItemConfig>("fridge1"));
    records.push_back(Own<KYRFridgeItemConfig>("fridge2"));
    KYRItemConfigManager* registry = Registry(records);

    // A gap in the levels is a normal end of a family, not an error, so Apply still reports
    // success.
    EXPECT_TRUE(KYRItemLevelFormula::Apply(*registry, Mode::First));
    // Six levels in, the doubling price is 8 * 32 = 256.
    EXPECT_EQ(Get<KYRDoorItemConfig>("door6")->money, 256);
    EXPECT_EQ(Get<KYRDoorItemConfig>("door8")->money, 999)
        << "door7 is missing, so door8 keeps its authored value";
    EXPECT_EQ(Get<KYRDoorItemConfig>("door8")->currentHealth, 0);
    EXPECT_EQ(Get<KYRWeaponItemConfig>("weapon1")->money, 8) << "the next family still runs";
    EXPECT_EQ(Get<KYRFridgeItemConfig>("fridge1")->enery, 150);
    EXPECT_EQ(Get<KYRFridgeItemConfig>("fridge2")->money, 999);
    EXPECT_EQ(Get<KYRFridgeItemConfig>("fridge2")->enery, 0);
}

TEST_F(LevelFormula, RecordOfTheWrongClassStopsTheFormulasThere) {
    // The name "weapon2" belongs to a door record, so the weapon family meets the wrong class at
    // its second level.
    std::vector<KYRItemConfig*> records = {
        Own<KYRDoorItemConfig>("door1"),   Own<KYRWeaponItemConfig>("weapon1"),
        Own<KYRDoorItemConfig>("weapon2"), Own<KYRWeaponItemConfig>("weapon3"),
        Own<KYBBedItemConfig>("bed1"),     Own<KYRServiceItemConfig>("service"),
    };
    KYRItemConfigManager* registry = Registry(records);
    // Remembers where the journal stands, so that only errors logged by Apply are counted.
    const size_t from = engine.context().Journal().Entries().size();

    EXPECT_FALSE(KYRItemLevelFormula::Apply(*registry, Mode::First));
    EXPECT_EQ(engine.context().Journal().Count("\"weapon2\"", from, engine::LogLevel::Error), 1u);
    // What was written before the stop stays: a failed Apply does not restore door1 or weapon1.
    EXPECT_EQ(Get<KYRDoorItemConfig>("door1")->money, 8);
    EXPECT_EQ(Get<KYRWeaponItemConfig>("weapon1")->money, 8);
    EXPECT_EQ(Get<KYRWeaponItemConfig>("weapon3")->money, 999)
        << "levels after the wrong one are not visited";
    EXPECT_EQ(Get<KYBBedItemConfig>("bed1")->money, 999)
        << "the families after it keep their authored values";
    // Still the default and not 150, because the service record comes after the weapons in the
    // order of the formulas.
    EXPECT_EQ(Get<KYRServiceItemConfig>("service")->enery, 0);
}

} // namespace
