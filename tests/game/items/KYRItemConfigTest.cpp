/*
 * Checks the price rules of item records and their lookup by name. The fixture owns the records,
 * and a registry built from them holds plain pointers, so records are created first and the
 * registry afterwards. Upgrade checks compare a player's money and energy with a record's prices,
 * and charging subtracts those prices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "support/EngineFixture.hpp"

namespace {

class ItemConfig : public test::EngineFixture {
protected:
    KYRItemConfig* Record(const std::string& name, int money, int enery) {
        auto c = std::make_unique<KYRItemConfig>();
        c->name = name;
        c->money = money;
        c->enery = enery;
        records.push_back(std::move(c));
        return records.back().get();
    }
    // Takes the records that exist at the time of the call, in creation order, which decides who
    // keeps a duplicate name.
    KYRItemConfigManager* Registry() {
        std::vector<KYRItemConfig*> list;
        for (auto& r : records)
            list.push_back(r.get());
        return Make("Registry")->AddComponentWith<KYRItemConfigManager>([&](KYRItemConfigManager& m) {
            m.itemConfigs = list;
        });
    }
    KYRPlayer* Player(int money, int energy) {
        auto* p = Make("Player")->AddComponent<KYRPlayer>();
        p->money = money;
        p->energy = energy;
        return p;
    }
    std::vector<std::unique_ptr<KYRItemConfig>> records;
};

TEST_F(ItemConfig, CanBeUpgradeIsInclusiveOnBothPrices) {
    KYRItemConfig* r = Record("door5", 128, 16);
    struct Case {
        int money, energy;
        bool affordable;
    };
    for (Case c : {Case{128, 16, true}, Case{127, 16, false}, Case{128, 15, false}, Case{1000, 1000, true}})
        EXPECT_EQ(r->CanBeUpgrade(*Player(c.money, c.energy)), c.affordable) << c.money << "/" << c.energy;
}

TEST_F(ItemConfig, CanUpgradeLooksAtEveryOptionInOrder) {
    KYRItemConfig* slot = Record("slot", 0, 0);
    Record("dear", 100, 0);
    Record("cheap", 5, 0);
    // The result is not needed here, but the registry must exist because CanUpgrade gets only the
    // player and has to resolve option names to records.
    Registry();
    KYRPlayer* player = Player(10, 0);

    EXPECT_FALSE(slot->CanUpgrade(*player)) << "no options at all";
    slot->nextItemName = "dear";
    EXPECT_FALSE(slot->CanUpgrade(*player));
    // nextItemName still holds "dear", so the search has to pass an unaffordable record and an
    // unknown name before it reaches "cheap".
    slot->nextItemNames = {"missing", "cheap"};
    EXPECT_TRUE(slot->CanUpgrade(*player)) << "an unaffordable first option and an affordable later one";
    slot->nextItemNames = {"missing"};
    EXPECT_FALSE(slot->CanUpgrade(*player)) << "a name without a record counts as unaffordable";
}

TEST_F(ItemConfig, PlayerUpgradeChargesUnlessPaidByAnAdAndMayGoNegative) {
    KYRItemConfig* r = Record("weapon5", 128, 16);
    KYRPlayer* player = Player(100, 20);
    r->PlayerUpgrade(*player, true);
    EXPECT_EQ(player->money, 100);
    EXPECT_EQ(player->energy, 20);
    r->PlayerUpgrade(*player, false);
    // Charging does not check the balance: 100 - 128 gives -28, while energy goes from 20 to 4.
    EXPECT_EQ(player->money, -28);
    EXPECT_EQ(player->energy, 4);
}

TEST_F(ItemConfig, RepeatedChargesStopAtTheSmallestInt32InsteadOfWrapping) {
    KYRItemConfig* r = Record("door29", 2147483647, 0);
    KYRPlayer* player = Player(0, 0);
    for (int i = 0; i < 3; ++i)
        r->PlayerUpgrade(*player, false);
    // The first charge gives -2147483647, the second reaches the limit and the third stays there.
    // The limit is written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(player->money, -2147483647 - 1);
}

TEST_F(ItemConfig, RegistryFindsExactNamesAndStopsAtADuplicate) {
    Record("door1", 8, 0);
    Record("bed1", 0, 0);
    Record("door1", 9, 0);
    Record("stone1", 0, 500);
    KYRItemConfigManager* registry = Registry();

    // Registration runs in list order: door1 and bed1 get in, the second door1 ends it, and stone1
    // is never reached.
    EXPECT_EQ(registry->GetConfigWithName("door1"), records[0].get()) << "the earlier record keeps the name";
    EXPECT_NE(registry->GetConfigWithName("bed1"), nullptr);
    EXPECT_EQ(registry->GetConfigWithName("stone1"), nullptr)
        << "records after the duplicate stay unregistered";
    EXPECT_EQ(registry->GetConfigWithName("Door1"), nullptr);
    EXPECT_EQ(engine.context().Journal().Count("\"door1\"", 0, engine::LogLevel::Error), 1u);
}

} // namespace
