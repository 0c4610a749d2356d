/*
 * Checks how an item slot loads and drops its view, shows the upgrade marker, and changes its
 * record through upgrades, removal, destruction and revival. The slot manager is switched off in
 * the fixture, so a test adds a slot, lets one frame start it, and then calls DoUpdate itself.
 * That tick is where visibility and the marker are worked out, so a change of camera or money
 * shows up at the next tick. Upgrades and damage go straight to the slot's layer and take effect
 * at once. The last test turns the manager back on to measure its own timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRRoom.hpp"
#include "game/core/KYRRoomManager.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/items/KYRItemView.hpp"
#include "game/items/KYRRecoveryItemMono.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/KYRCameraView.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "support/GameSpineFixture.hpp"

namespace {

constexpr float kSlotTick = 0.6f;

class ItemSlot : public test::GameSpineFixture {
protected:
    void SetUp() override {
        Build([&] {
            s = AddServices();
            s.slots->SetEnabled(false); // ticks are driven by hand
            sleeper = AddPlayer("1");
        });
        Frames(1);
    }
    // Runs one frame so that the slot starts, but does not tick it. The slot therefore has no view
    // or marker until the test calls DoUpdate. The default room "1" is the sleeper's, so the
    // sleeper's money pays for its upgrades.
    KYRItemMono* Slot(const std::vector<std::string>& layers, engine::Vec3 at = {},
                      const std::string& roomId = "1") {
        KYRItemMono* slot = AddItemSlot(roomId, at, layers);
        Frames(1);
        return slot;
    }
    // Dereferences without a bounds check, so i must be below the number of layer names the slot
    // was built with.
    static KYRItemMonoLayer& Layer(KYRItemMono* slot, size_t i = 0) { return *slot->listItemCore[i]; }
    static bool HasView(KYRItemMono* slot, size_t i = 0) {
        return static_cast<bool>(slot->listItemCore[i]->view);
    }
    static bool HasMarker(KYRItemMono* slot) { return static_cast<bool>(slot->upgradeItemView); }
    // Moving the camera changes nothing on a slot by itself; the slot compares positions again on
    // its next DoUpdate.
    void MoveCamera(engine::Vec3 to) { s.camera->transform().SetPosition(to); }
    // Taps the button of the open build menu's entry named `entry` ("ItemBuildUI_weapon1"), once the
    // entries have had their first frame (they wire their buttons then).
    void TapMenuEntry(const std::string& entry) {
        Frames(1);
        // Stops at the first entry with a matching name and skips null entries. A missing name is
        // recorded as a failure, but the calling test goes on.
        for (auto& e : s.buildPanel->list)
            if (e && e->name() == entry) {
                EXPECT_TRUE(e->GetComponentInChildren<engine::Button>()->Tap());
                return;
            }
        ADD_FAILURE() << "the build menu lists no " << entry;
    }

    test::SpineServices s;
    KYRPlayer* sleeper = nullptr;
};

TEST(ItemSlotVisibility, BoundsAroundTheCameraAreInclusive) {
    struct Case {
        engine::Vec3 slot;
        bool visible;
    };
    // The cases imply a half-width of 5.5 and a half-height of 9 around the camera, edges
    // included. For x, 15.5 - 10 = 5.5 is visible and 15.51 is not; for y, 29 - 20 = 9 is visible
    // and 29.01 is not. Depth plays no part: the last case sits at z 500 and is still visible.
    const engine::Vec3 camera{10, 20, -10};
    const Case cases[] = {
        {{10, 20, 0}, true},      {{15.5f, 29, 0}, true},  {{4.5f, 11, 0}, true},    {{15.51f, 20, 0}, false},
        {{10, 29.01f, 0}, false}, {{4.49f, 20, 0}, false}, {{10, 10.99f, 0}, false}, {{15.5f, 29, 500}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KYRItemMono::IsVisibleFrom(c.slot, camera), c.visible) << c.slot.x << "," << c.slot.y;
}

TEST_F(ItemSlot, ScrollingOutDropsViewAndMarkerAndScrollingInBringsThemBack) {
    sleeper->money = 1000;
    // Placed exactly on the corner of the visible area for a camera at the origin, so the smallest
    // camera move to the left hides it.
    KYRItemMono* slot = Slot({"door1"}, {5.5f, 9, 0});
    EXPECT_FALSE(HasView(slot)) << "no view is loaded at slot start";
    slot->DoUpdate(kSlotTick);
    EXPECT_TRUE(HasView(slot));
    EXPECT_TRUE(HasMarker(slot)) << "door2 is affordable";
    // The horizontal offset becomes 5.5 + 0.01 = 5.51, just past the limit of 5.5.
    MoveCamera({-0.01f, 0, 0});
    slot->DoUpdate(kSlotTick);
    EXPECT_FALSE(HasView(slot));
    EXPECT_FALSE(HasMarker(slot));
    EXPECT_EQ(ActiveFromTemplate("Items/DoorView"), 0u) << "the view went back to the pool";
    MoveCamera({0, 0, 0});
    slot->DoUpdate(kSlotTick);
    EXPECT_TRUE(HasView(slot));
    EXPECT_TRUE(HasMarker(slot));
    // CategoryList is keyed by the template's id as text. An empty list here means that the view
    // returned on scrolling out has been taken again, with no second one left idle.
    EXPECT_EQ(s.pool->CategoryList.at(std::to_string(Tmpl("Items/DoorView")->id)).size(), 0u)
        << "the same view object came back from the pool";
}

TEST_F(ItemSlot, MarkerRules) {
    struct Case {
        const char* what;
        std::vector<std::string> layers;
        int money;
        bool marker;
    };
    // The step from door1 to door2 costs 16, which makes 16 and 15 the two sides of the limit.
    // Layers are examined in order: an unaffordable one lets the search continue, while an empty
    // one ends it. The door40 case uses the largest 32-bit int to show that money is not what
    // withholds the marker there.
    const Case cases[] = {
        {"affordable upgrade", {"door1"}, 16, true},
        {"not affordable", {"door1"}, 15, false},
        {"an empty layer never shows it, even when building is affordable", {"empty"}, 1000, false},
        {"an empty first layer ends the search", {"empty", "door1"}, 1000, false},
        {"an unaffordable layer passes to the next", {"door20", "weapon1"}, 16, true},
        {"the last level has no option", {"door40"}, 2147483647, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Funds are set before the tick because the tick is what evaluates the marker. Energy is
        // zeroed so that each case has its money and nothing else to spend.
        sleeper->money = c.money;
        sleeper->energy = 0;
        KYRItemMono* slot = Slot(c.layers);
        slot->DoUpdate(kSlotTick);
        EXPECT_EQ(HasMarker(slot), c.marker);
        // The slot is removed before the next case, and the extra frame lets the destruction
        // complete, so slots of earlier cases do not pile up in the sleeper's room.
        engine::Destroy(&slot->gameObject());
        Frames(1);
    }
}

TEST_F(ItemSlot, MarkerFollowsTheOwnersFundsAndIsLeftAloneWithoutAnOwnerOrHints) {
    sleeper->money = 16;
    KYRItemMono* slot = Slot({"door1"});
    slot->DoUpdate(kSlotTick);
    ASSERT_TRUE(HasMarker(slot));
    sleeper->money = 0;
    slot->DoUpdate(kSlotTick);
    EXPECT_FALSE(HasMarker(slot)) << "re-evaluated on every tick";

    sleeper->money = 16;
    slot->DoUpdate(kSlotTick);
    ASSERT_TRUE(HasMarker(slot));
    // With hints switched off the tick skips the marker altogether. It neither adds nor removes
    // one, so the marker from the previous tick outlives the money that justified it.
    sleeper->needShowUpdate = false;
    sleeper->money = 0;
    slot->DoUpdate(kSlotTick);
    EXPECT_TRUE(HasMarker(slot)) << "an owner without hints changes nothing";

    // No player was added for room "9", so this slot has no owner whose funds could be checked and
    // its marker stays absent.
    KYRItemMono* orphan = Slot({"door1"}, {}, "9");
    orphan->DoUpdate(kSlotTick);
    EXPECT_FALSE(HasMarker(orphan));
}

TEST_F(ItemSlot, UpgradingAVisibleSlotShowsTheEffectAndTheNewViewAtOnce) {
    sleeper->money = 100;
    KYRItemMono* slot = Slot({"door1"});
    slot->DoUpdate(kSlotTick);
    ASSERT_TRUE(HasView(slot));
    ASSERT_TRUE(HasMarker(slot));

    // The second argument says whether the upgrade is free. With false the owner pays, so 100 - 16
    // leaves 84; no tick is needed for the new view to appear.
    Layer(slot).UpgradeToItem("door2", false);
    EXPECT_EQ(Layer(slot).CurrentName(), "door2");
    EXPECT_EQ(sleeper->money, 84);
    EXPECT_TRUE(HasView(slot));
    EXPECT_FALSE(HasMarker(slot)) << "the slot's upgrade callback removes the marker";
    EXPECT_EQ(Layer(slot).core->health, 28) << "a new door starts at full health";
    EXPECT_EQ(ActiveFromTemplate(kUpgradeEffect), 1u);
    // Slightly more than the effect's one second, so the check does not depend on the exact frame
    // of its return.
    Seconds(1.1);
    EXPECT_EQ(ActiveFromTemplate(kUpgradeEffect), 0u) << "the effect returns after a second";
}

TEST_F(ItemSlot, UpgradingAnOffScreenSlotPlaysNothingAndLoadsNoView) {
    sleeper->money = 100;
    // At y -50 the slot lies far outside the vertical limit of 9, so the tick loads no view. The
    // upgrade still has to change the record, because the game logic runs for slots out of sight
    // as well.
    KYRItemMono* slot = Slot({"door1"}, {0, -50, 0});
    slot->DoUpdate(kSlotTick);
    Layer(slot).UpgradeToItem("door2", true);
    EXPECT_EQ(Layer(slot).CurrentName(), "door2");
    EXPECT_EQ(sleeper->money, 100) << "free";
    EXPECT_FALSE(HasView(slot));
    EXPECT_EQ(ActiveFromTemplate(kUpgradeEffect), 0u);
}

TEST_F(ItemSlot, UnknownRecordIsADataErrorAndTheLayerKeepsItsItem) {
    sleeper->money = 100;
    KYRItemMono* slot = Slot({"door1"});
    slot->DoUpdate(kSlotTick);
    // Remembers the journal's length so that the count below covers just the entries written by
    // the upgrade call.
    const size_t from = engine.context().Journal().Entries().size();
    // The lookup has to fail before anything is paid or replaced: the record, the 100 coins and
    // the loaded view are all expected to be unchanged afterwards.
    Layer(slot).UpgradeToItem("door99", false);
    EXPECT_EQ(Layer(slot).CurrentName(), "door1");
    EXPECT_EQ(sleeper->money, 100);
    EXPECT_TRUE(HasView(slot));
    EXPECT_EQ(engine.context().Journal().Count("door99", from, engine::LogLevel::Error), 1u);
}

TEST_F(ItemSlot, RecordWhoseViewTemplateIsNotRegisteredShowsNoViewAndWarnsOnce) {
    // The record is altered before the slot exists, so the slot's very first attempt to load a
    // view already meets the unknown template.
    s.registry->GetConfigWithName("weapon1")->viewTemplate = "Items/NotYetMade";
    KYRItemMono* slot = Slot({"weapon1"});
    const size_t from = engine.context().Journal().Entries().size();
    // Each tick finds a visible slot without a view. Three ticks with a single warning show that
    // the failure is not reported again on every attempt.
    for (int i = 0; i < 3; ++i)
        slot->DoUpdate(kSlotTick);
    EXPECT_FALSE(HasView(slot));
    EXPECT_EQ(engine.context().Journal().Count("Items/NotYetMade", from, engine::LogLevel::Warning), 1u);
    Layer(slot).core->BeAttached(1); // the logic runs without a view
    // weapon1 starts with 10 health, so one point of damage leaves 9 even though nothing is drawn.
    EXPECT_EQ(Layer(slot).core->health, 9);
}

TEST_F(ItemSlot, RemovalThroughTheMenuRefundsNothingAndRecordsNoRevive) {
    sleeper->money = 100;
    KYRItemMono* slot = Slot({"weapon1"});
    slot->DoUpdate(kSlotTick);
    ASSERT_TRUE(HasView(slot));
    // Calls the handler that the layer put on its view, which is what a tap on the item ends up
    // calling.
    Layer(slot).view->onClick();
    BuildPanel* panel = s.buildPanel;
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "a click on the item opens the build menu";

    TapMenuEntry("ItemRemoveUI_weapon1"); // the menu lists the slot's own record for removal
    EXPECT_EQ(Layer(slot).CurrentName(), "empty");
    EXPECT_EQ(sleeper->money, 100);
    // An empty oldConfigName means there is nothing to bring back. Removal by the player differs
    // here from destruction by damage, which stores the record's name.
    EXPECT_TRUE(Layer(slot).oldConfigName.empty());
    EXPECT_EQ(ActiveFromTemplate(kExplosion), 1u);
    EXPECT_EQ(engine::AudioJournal::Current().Count("expostion"), 1u);
}

TEST_F(ItemSlot, MenuBuildGoesThroughTheLayersCallback) {
    sleeper->money = 100;
    KYRItemMono* slot = Slot({"empty"});
    slot->DoUpdate(kSlotTick);
    Layer(slot).view->onClick();
    TapMenuEntry("ItemBuildUI_weapon1");
    EXPECT_EQ(Layer(slot).CurrentName(), "weapon1");
    // Building weapon1 costs 8, so 100 - 8 leaves 92.
    EXPECT_EQ(sleeper->money, 92);
    EXPECT_EQ(KYRViewManagement::Instance()->_history.size(), 1u) << "the build menu is shown with remember";
}

TEST_F(ItemSlot, DestroyedItemIsRevivedFreeAtFullHealthAndRepeatedly) {
    sleeper->money = 0;
    KYRItemMono* slot = Slot({"door3"});
    // Damage far above door3's 42 health destroys it. The layer falls back to "empty" and keeps
    // the destroyed record's name in oldConfigName, which is what ReviveItem reads.
    Layer(slot).core->BeAttached(1000);
    ASSERT_EQ(Layer(slot).CurrentName(), "empty");
    EXPECT_EQ(Layer(slot).oldConfigName, "door3");

    int called = 0;
    // The callback runs before ReviveItem returns, so the count can be checked without running a
    // frame.
    Layer(slot).ReviveItem([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Layer(slot).CurrentName(), "door3");
    EXPECT_EQ(Layer(slot).core->health, 42);
    EXPECT_EQ(sleeper->money, 0) << "free of charge";

    Layer(slot).core->BeAttached(1000);
    Layer(slot).ReviveItem([&] { ++called; });
    EXPECT_EQ(Layer(slot).CurrentName(), "door3") << "oldConfigName is kept for a second revive";
    EXPECT_EQ(called, 2);
}

// The revive only fills a layer that holds "empty": a door upgraded since it was last destroyed
// stays as it is (restoring the older record would lose the upgrade), and the callback still runs.
TEST_F(ItemSlot, ReviveNeverReplacesAnItemThatStands) {
    sleeper->money = 1000;
    KYRItemMono* slot = Slot({"door3"});
    Layer(slot).core->BeAttached(1000);
    // Rebuilds from the empty layer one level at a time, paying for each step. None of these
    // upgrades touches oldConfigName, so it still names door3 while door4 stands.
    Layer(slot).UpgradeToItem("door1", false);
    Layer(slot).UpgradeToItem("door2", false);
    Layer(slot).UpgradeToItem("door3", false);
    Layer(slot).UpgradeToItem("door4", false);
    ASSERT_EQ(Layer(slot).oldConfigName, "door3");

    int called = 0;
    Layer(slot).ReviveItem([&] { ++called; });
    EXPECT_EQ(Layer(slot).CurrentName(), "door4");
    EXPECT_EQ(called, 1);

    // This layer has had no item destroyed. ReviveItem leaves it alone but still calls back, so a
    // caller that waits for the callback is not left hanging.
    KYRItemMono* never = Slot({"door1"});
    Layer(never).ReviveItem([&] { ++called; });
    EXPECT_EQ(Layer(never).CurrentName(), "door1") << "nothing was destroyed here";
    EXPECT_EQ(called, 2);
}

TEST_F(ItemSlot, BedAndDoorSlotsAttachToTheirOwnerAndTheBedShowsItsPointer) {
    KYRBedItemMono* bed = AddSlot<KYRBedItemMono>("1", {2, 2, 0}, {"emptyBed"});
    KYRDoorItemMono* door = AddSlot<KYRDoorItemMono>("1", {0, -2, 0}, {"door1"});
    // Rooms "2" and "-1" have no player yet. These two slots start without an owner and have to
    // pick one up later.
    KYRBedItemMono* botBed = AddSlot<KYRBedItemMono>("2", {9, 2, 0}, {"emptyBed"});
    KYRRecoveryItemMono* recovery = AddSlot<KYRRecoveryItemMono>("-1", {5, 5, 0}, {"recovery"});
    Frames(1);
    EXPECT_EQ(sleeper->bedItemMono.Get(), bed);
    EXPECT_EQ(sleeper->doorItemMono.Get(), door);
    ASSERT_EQ(bed->transform().childCount(), 1u);
    EXPECT_EQ(bed->transform().GetChild(0)->gameObject().name(), "BedPointer");
    EXPECT_EQ(bed->transform().GetChild(0)->position(), bed->transform().position());

    // Owners that register later are found when they do; a bot's bed gets no pointer.
    KYRPlayer* bot = AddPlayer("2", {}, true, true);
    KYRPlayer* ghost = AddPlayer("-1", {}, false);
    // Gives the waiting slots a few frames to notice the players that have just been registered.
    Frames(3);
    EXPECT_EQ(bot->bedItemMono.Get(), botBed);
    EXPECT_EQ(botBed->transform().childCount(), 0u);
    EXPECT_EQ(ghost->recoveryItemMono.Get(), recovery);
}

TEST_F(ItemSlot, RoomsListTheirSlotsInRegistrationOrder) {
    KYRItemMono* a = Slot({"empty"});
    // Registered between the two slots of room "1". It must appear second in the manager's overall
    // list and be absent from that room's own list.
    KYRItemMono* b = Slot({"empty"}, {}, "2");
    KYRItemMono* c = Slot({"empty"});
    KYRRoom* room = s.rooms->GetRoom("1");
    ASSERT_NE(room, nullptr);
    const auto* list = room->GetListItemMono();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].Get(), a);
    EXPECT_EQ((*list)[1].Get(), c);
    EXPECT_EQ(s.slots->allMono.size(), 3u);
    EXPECT_EQ(s.slots->allMono[1].Get(), b);
    // A room without slots returns a null list, not an empty one, so callers have to test the
    // pointer before using it.
    EXPECT_EQ(s.rooms->GetRoom("0")->GetListItemMono(), nullptr);
    EXPECT_EQ(room->GetPlayer(), sleeper);
}

// The manager's own routine: a pass at once, then one every deltaTime seconds of scaled time,
// standing still while the game is paused.
TEST_F(ItemSlot, ItemTickRunsAtOnceThenEveryDeltaTimeOfGameTime) {
    Slot({"bed1"});
    s.slots->SetEnabled(true); // starts on the next frame
    // The manager's first pass happens in this frame, so the start time and the money read next
    // are taken after tick 0.0.
    Frames(1);
    const double start = Now();
    std::vector<double> ticks;
    int money = sleeper->money;
    // The bed earns on every second tick: 0.0 (first pass, 0.6 s accumulated) → 0.6 (earns) → …
    RunUntil(
        [&] {
            // A payout is noticed by the change in money. Two ticks of 0.6 s make one payout
            // period of 1.2 s, which gives 0.6, 1.8 and 3.0.
            if (sleeper->money != money) {
                ticks.push_back(Now() - start);
                money = sleeper->money;
            }
            return ticks.size() == 3;
        },
        10, 0.05);
    ASSERT_EQ(ticks.size(), 3u);
    // The tolerance is just above the 0.05 passed to RunUntil, since a payout may be noticed one
    // step late.
    EXPECT_NEAR(ticks[0], 0.6, 0.051);
    EXPECT_NEAR(ticks[1], 1.8, 0.051);
    EXPECT_NEAR(ticks[2], 3.0, 0.051);

    engine::Time::SetTimeScale(0);
    // Unpaused, five seconds would hold about four payouts of 1.2 s each, so unchanged money shows
    // that the routine really stood still.
    Seconds(5);
    EXPECT_EQ(sleeper->money, money) << "no tick while paused";
    // The time scale is a static setting, so it is put back to normal speed before the test ends.
    engine::Time::SetTimeScale(1);
}

} // namespace
