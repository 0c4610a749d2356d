/*
 * Checks the text paths through which game components can be read, written and called from
 * outside. A path starts at a component and goes through fields, list indices and dictionary keys,
 * and results come back as JSON. Writes and calls are confirmed on the C++ objects or by a second
 * read, so a path that resolves but reaches the wrong field is noticed as well. All tests share
 * one scene layout with a sleeper's room, a ghost and a game controller.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/automation/PropertyPath.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "support/GameSpineFixture.hpp"

namespace {

using engine::automation::PropertyPath;
using Json = nlohmann::json;

// Scenarios read, write and call the spine's components by their published names; a renamed or
// unpublished field breaks them silently, so the paths they use are checked here.
class PublishedProperties : public test::GameSpineFixture {
protected:
    // The services are added before the room, the ghost and the controller, and two frames run
    // before a test reads its first path, so that the components have had their first-frame step.
    void SetUp() override {
        Build([&] {
            s = AddServices();
            room = AddSleeperRoom();
            ghost = AddGhost({-20, 0, 0});
            controller = AddController({-20, 0, 0});
        });
        Frames(2);
    }
    test::SpineServices s;
    Room room;
    KYRAutoGhost* ghost = nullptr;
    KYRGameController* controller = nullptr;
};

TEST_F(PublishedProperties, PlayersSlotsAndCoresByTheirNames) {
    KYRPlayer& sleeper = *room.sleeper;
    EXPECT_EQ(PropertyPath::Read(sleeper, "roomId"), "1");
    EXPECT_EQ(PropertyPath::Read(sleeper, "state"), "Waiting");
    EXPECT_EQ(PropertyPath::Read(sleeper, "playerSetting.x2Coin"), 1.0);
    PropertyPath::Write(sleeper, "money", 500);
    EXPECT_EQ(sleeper.money, 500);
    PropertyPath::Write(sleeper, "playerSetting.x2Coin", 2.0);
    EXPECT_EQ(sleeper.playerSetting.x2Coin, 2.0f);
    // A reference to another component reads as the path of its game object, not as a nested
    // object.
    EXPECT_EQ(PropertyPath::Read(sleeper, "doorItemMono"), room.door->gameObject().Path());
    PropertyPath::Call(sleeper, "BeAttached", Json::array({2.5}));
    // The sleeper starts with 10 health, so a hit of 2.5 leaves 7.5.
    EXPECT_FLOAT_EQ(sleeper.health, 7.5f);

    KYRItemMono& door = *room.door;
    EXPECT_EQ(PropertyPath::Read(door, "listItemCore.0.core._itemConfig"), "door1");
    EXPECT_EQ(PropertyPath::Read(door, "listItemCore.0.core.health"), 14.0);
    // The hit of 100 is far above the door's 14 health. The slot then holds "empty" and remembers
    // "door1" as its old name. The same path still works afterwards because it is resolved anew on
    // each use, through the slot to its present core.
    PropertyPath::Call(door, "listItemCore.0.core.BeAttached", Json::array({100}));
    EXPECT_EQ(PropertyPath::Read(door, "listItemCore.0.core._itemConfig"), "empty");
    EXPECT_EQ(PropertyPath::Read(door, "listItemCore.0.oldConfigName"), "door1");
    PropertyPath::Call(door, "listItemCore.0.UpgradeToItem", Json::array({"door2", true}));
    EXPECT_EQ(door.listItemCore[0]->CurrentName(), "door2");
}

TEST_F(PublishedProperties, RecordsControllerGhostAndPool) {
    EXPECT_EQ(PropertyPath::Read(*s.registry, "dictHash.door3.description"), "Blood Volume: 42HP");
    EXPECT_EQ(PropertyPath::Read(*s.registry, "dictHash.bed2.coinPlus"), 4);
    // The write goes to the registry's own record, so a lookup by name must show the new price.
    PropertyPath::Write(*s.registry, "dictHash.door2.money", 1);
    EXPECT_EQ(s.registry->GetConfigWithName("door2")->money, 1);

    EXPECT_EQ(PropertyPath::Read(*controller, "missions.9.health"), 700.0);
    EXPECT_EQ(PropertyPath::Read(*controller, "needWattingToSleep"), true);
    EXPECT_EQ(PropertyPath::Read(*controller, "isWaitingToConitnueGhostPlay"), false);
    // A null JSON value stands for a call without arguments.
    PropertyPath::Call(*controller, "ReviveGame", Json());
    EXPECT_TRUE(controller->isWaitingToConitnueGhostPlay);

    EXPECT_EQ(PropertyPath::Read(*ghost, "roomId"), "-1");
    // The argument is not taken over as the index: 5 gives the ghost index 2.
    PropertyPath::Call(*ghost, "UseGhost", Json::array({5}));
    EXPECT_EQ(ghost->ghostIndex, 2);

    EXPECT_TRUE(PropertyPath::Read(*s.pool, "CategoryList").is_object());
    EXPECT_EQ(PropertyPath::Read(*s.players, "roomHashMap.1"), room.sleeper->gameObject().Path());
}

TEST_F(PublishedProperties, ManagersLookUpByNameAndRefuseWhatIsNotThere) {
    EXPECT_EQ(PropertyPath::Call(*s.registry, "GetConfigWithName", Json::array({"door2"})), "door2");
    // A method that finds nothing returns null, which reads as an empty string and is not an
    // error.
    EXPECT_EQ(PropertyPath::Call(*s.registry, "GetConfigWithName", Json::array({"door99"})), "");
    EXPECT_EQ(PropertyPath::Call(*s.rooms, "GetRoom", Json::array({"1"})), "1");
    EXPECT_EQ(PropertyPath::Call(*s.rooms, "GetRoom", Json::array({"7"})), "");
    EXPECT_EQ(PropertyPath::Call(*s.players, "GetPlayer", Json::array({"1"})),
              room.sleeper->gameObject().Path());
    // Here the argument itself names an object that does not exist. The call must throw, so that a
    // misspelt path is not mistaken for a call that worked.
    EXPECT_ANY_THROW(PropertyPath::Call(*s.slots, "Add", Json::array({"No/Such/Slot"})));
    EXPECT_ANY_THROW(PropertyPath::Call(*s.pool, "GenerateObject", Json::array({"No/Such/Template", ""})));
    EXPECT_ANY_THROW(PropertyPath::Call(*s.pool, "DestroyObject", Json::array({"No/Such/Object"})));
}

} // namespace
