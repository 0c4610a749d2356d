#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/CoinFloatingTextParent.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/KYRDoorItemCore.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRDoorItemView.hpp"
#include "game/items/KYRGamingItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "support/GameSpineFixture.hpp"

namespace {

constexpr float kTick = 0.6f;

// Item logic driven tick by tick: the slot manager's own tick is switched off and each test calls
// the slots' DoUpdate with the default 0.6 s, as the manager would.
class ItemCore : public test::GameSpineFixture {
protected:
    void SetUp() override {
        Build([&] {
            s = AddServices();
            s.slots->SetEnabled(false);
            sleeper = AddPlayer("1");
            ghost = AddGhost({30, 0, 0});
        });
        Frames(1);
    }
    // A slot of the sleeper's room holding `record`, started and ready.
    template <class T = KYRItemMono>
    T* Slot(const std::string& record, engine::Vec3 at = {}, const std::string& roomId = "1") {
        T* slot = AddSlot<T>(roomId, at, {record});
        Frames(1);
        EXPECT_EQ(slot->listItemCore[0]->CurrentName(), record);
        return slot;
    }
    static KYRItemCore& Core(KYRItemMono* slot) { return *slot->listItemCore[0]->core; }
    static void Tick(KYRItemMono* slot, int n = 1) {
        for (int i = 0; i < n; ++i)
            slot->DoUpdate(kTick);
    }
    // The floating texts in use under the slot's view, newest last.
    std::vector<std::string> FloatingTexts() {
        std::vector<std::string> out;
        for (auto* t : engine::FindObjectsOfType<CoinFloatingTextParent>(false))
            out.push_back(t->Text());
        return out;
    }

    std::vector<std::unique_ptr<KYRItemConfig>> extra;
    test::SpineServices s;
    KYRPlayer* sleeper = nullptr;
    KYRAutoGhost* ghost = nullptr;
};

struct TimerCase {
    const char* record;
    const char* what;
    std::function<float(KYRPlayer&, KYRAutoGhost&)> read;
    std::vector<float> afterTick; // the value after ticks 1, 2, 3, …
};

class ItemTimers : public ItemCore, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ItemTimers, ActOnTheirTick) {
    const TimerCase& c = GetParam();
    KYRItemMono* slot = Slot(c.record);
    for (size_t i = 0; i < c.afterTick.size(); ++i) {
        Tick(slot);
        EXPECT_FLOAT_EQ(c.read(*sleeper, *ghost), c.afterTick[i]) << c.what << " after tick " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ItemTimers,
    ::testing::Values(
        // Earnings every second tick of 0.6 s (1.2 s reaches the 1 s threshold; the excess is dropped).
        TimerCase{"bed1",
                  "coins",
                  [](KYRPlayer& p, KYRAutoGhost&) { return float(p.money); },
                  {10, 12, 12, 14, 14, 16}},
        TimerCase{
            "stone1", "coins", [](KYRPlayer& p, KYRAutoGhost&) { return float(p.money); }, {10, 42, 42, 74}},
        // The energy machine waits for more than 2 s: the fourth tick (2.4 s), not the third (1.8 s).
        TimerCase{"gaming1",
                  "energy",
                  [](KYRPlayer& p, KYRAutoGhost&) { return float(p.energy); },
                  {10, 10, 10, 11, 11, 11, 11, 12}},
        // The booster compounds: 1.5, then 2.25 after five ticks.
        TimerCase{"booster",
                  "fire speed",
                  [](KYRPlayer& p, KYRAutoGhost&) { return p.playerSetting.fireSpeed; },
                  {1, 1.5f, 1.5f, 2.25f, 2.25f}},
        // The fridge lengthens the ghost's wait after a hit: 1 + slowAttackSpeed (0.2).
        TimerCase{"fridge1",
                  "ghost attack multiplier",
                  [](KYRPlayer&, KYRAutoGhost& g) { return g.playerSetting.ghostAttackSpeed; },
                  {1, 1.2f}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.record); });

TEST_F(ItemCore, FridgeWritesTheMultiplierAgainEverySecondWhileItStands) {
    KYRItemMono* fridge = Slot("fridge1");
    Tick(fridge, 2);
    ghost->playerSetting.ghostAttackSpeed = 1; // the ghost resets it after each hit
    Tick(fridge);
    EXPECT_FLOAT_EQ(ghost->playerSetting.ghostAttackSpeed, 1);
    Tick(fridge);
    EXPECT_FLOAT_EQ(ghost->playerSetting.ghostAttackSpeed, 1.2f);
}

TEST_F(ItemCore, EnergyItemEarnsOnEveryTickFromAGamingRecord) {
    auto& record = extra.emplace_back(std::make_unique<KYRGamingItemConfig>());
    record->name = "energyBox";
    record->ItemCoreName = "KYREnergyItemCore";
    static_cast<KYRGamingItemConfig&>(*record).energyPlus = 3;
    s.registry->dictHash["energyBox"] = record.get();
    KYRItemMono* slot = Slot("energyBox");
    Tick(slot, 3);
    EXPECT_EQ(sleeper->energy, 19);
}

struct DoublerCase {
    const char* record;
    float x2Coin;
    int added;
    const char* shown;
};

TEST_F(ItemCore, DoublerMultipliesCoinsAndTheFloatingTextShowsTheAmount) {
    // The bed's text shows twice its coins whenever the doubler is not exactly 1; the stone's shows
    // what it adds.
    const DoublerCase cases[] = {
        {"bed1", 1, 2, "+2"},     {"bed1", 2, 4, "+4"},        {"bed1", 1.5f, 3, "+4"},
        {"stone1", 2, 64, "+64"}, {"stone1", 1.5f, 48, "+48"},
    };
    for (const DoublerCase& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " x" + std::to_string(c.x2Coin));
        KYRItemMono* slot = Slot(c.record);
        Tick(slot); // loads the view (the slot is near the camera)
        ASSERT_TRUE(slot->listItemCore[0]->view);
        sleeper->money = 0;
        sleeper->playerSetting.x2Coin = c.x2Coin;
        Tick(slot);
        EXPECT_EQ(sleeper->money, c.added);
        EXPECT_EQ(FloatingTexts(), std::vector<std::string>{c.shown});
        Seconds(1.1); // the floating text goes back to the pool after a second
        EXPECT_TRUE(FloatingTexts().empty());
    }
}

TEST_F(ItemCore, EarningsSaturateInsteadOfOverflowing) {
    KYRItemMono* bed = Slot("bed28");
    sleeper->playerSetting.x2Coin = 2;
    sleeper->money = 2000000000;
    Tick(bed, 4);
    EXPECT_EQ(sleeper->money, 2147483647);
}

TEST_F(ItemCore, ItemWithoutARegisteredOwnerEarnsNothing) {
    KYRItemMono* bed = Slot("bed1", {}, "7");
    KYRItemMono* booster = Slot("booster", {}, "7");
    Tick(bed, 4);
    Tick(booster, 4);
    EXPECT_EQ(sleeper->money, 10);
    EXPECT_EQ(sleeper->playerSetting.fireSpeed, 1);
}

TEST_F(ItemCore, DoorRegeneratesUpToItsMaximumAndDrivesItsSlider) {
    KYRItemMono* door = Slot<KYRDoorItemMono>("door1");
    KYRItemCore& core = Core(door);
    EXPECT_EQ(core.health, 14) << "a door takes its record at full health";
    Tick(door); // loads the view with its slider
    auto* view = dynamic_cast<KYRDoorItemView*>(door->listItemCore[0]->view.Get());
    ASSERT_NE(view, nullptr);
    HealthSliderParent* slider = view->healthSliderParentScript.Get();
    ASSERT_NE(slider, nullptr);

    core.BeAttached(5);
    EXPECT_EQ(core.health, 9);
    EXPECT_EQ(slider->Value(), 9);
    Tick(door);
    EXPECT_EQ(core.health, 10);
    EXPECT_EQ(slider->MaxValue(), 14);
    EXPECT_EQ(slider->Value(), 10);
    Tick(door, 10);
    EXPECT_EQ(core.health, 14) << "never above currentHealth after its tick";
}

TEST_F(ItemCore, ServiceRepairsTheOwnersDoorAndTheDoorCapsIt) {
    KYRItemMono* door = Slot<KYRDoorItemMono>("door1", {0, -40, 0}); // off-screen: no view
    KYRItemMono* service = Slot("service", {0, -40, 0});
    ASSERT_EQ(sleeper->doorItemMono.Get(), door);
    KYRItemCore& doorCore = Core(door);

    doorCore.health = 10;
    Tick(service, 2);
    EXPECT_FLOAT_EQ(doorCore.health, 10.2f);
    Tick(door);
    EXPECT_FLOAT_EQ(doorCore.health, 11.2f);

    doorCore.health = 14;
    Tick(service, 2);
    EXPECT_FLOAT_EQ(doorCore.health, 14.28f);
    Tick(door);
    EXPECT_FLOAT_EQ(doorCore.health, 14);
}

TEST_F(ItemCore, HitToExactlyZeroKillsAndTheLayerFallsBackToEmpty) {
    KYRItemMono* slot = Slot("weapon1", {0, -40, 0});
    KYRItemCore& core = Core(slot);
    core.BeAttached(core.health - 1);
    EXPECT_EQ(slot->listItemCore[0]->CurrentName(), "weapon1");
    core.BeAttached(1);
    EXPECT_EQ(slot->listItemCore[0]->CurrentName(), "empty");
    EXPECT_EQ(slot->listItemCore[0]->oldConfigName, "weapon1");
    Core(slot).BeAttached(5);
    EXPECT_EQ(slot->listItemCore[0]->oldConfigName, "empty") << "later hits land on the new item";
}

// A killing hit replaces the core inside its own BeAttached (the death handler reloads the layer),
// and a handler of the layer may replace it once more; the door's slider update that follows must
// still run on a live object. The sanitizer build turns any use after free here into a failure.
TEST_F(ItemCore, CoreReplacedDuringItsOwnHitStaysAliveUntilTheHitReturns) {
    KYRItemMono* door = Slot<KYRDoorItemMono>("door1");
    Tick(door);
    ASSERT_TRUE(door->listItemCore[0]->view);
    KYRItemMonoLayer& layer = *door->listItemCore[0];
    layer.onDead = [&layer] { layer.UpgradeToItem("door2", true); };
    std::weak_ptr<KYRItemCore> old = layer.core;

    layer.core->BeAttached(100);
    EXPECT_TRUE(old.expired()) << "the old core is released once its hit returned";
    EXPECT_EQ(layer.CurrentName(), "door2");
    EXPECT_EQ(layer.oldConfigName, "door1");
    EXPECT_EQ(Core(door).health, 28);
}

} // namespace
