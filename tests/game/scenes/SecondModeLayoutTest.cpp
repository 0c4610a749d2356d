// The second mode's dormitory: the shipped file loads with a numbered sleeper's room per room (door
// slot and bed slot), the ghost's values and its recovery stations; broken second-mode layouts name
// the file, the field and the reason.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataFile.hpp"
#include "game/items/ItemRecordStore.hpp"
#include "game/scenes/DormLayout.hpp"
#include "support/EngineFixture.hpp"

namespace {

// Loads the real second-mode layout and checks what it contains, then feeds small layouts built
// from strings to the parser and to the item record check. SecondLayout wraps room text in a valid
// frame, and kSleeperRoom is the valid room that the broken cases are derived from. Structural
// errors come out of Parse, while layer names are judged later by CheckItemRecords, which needs
// the item records loaded first.
class SecondModeLayoutTest : public test::EngineFixture {};

TEST_F(SecondModeLayoutTest, ShippedDormitoryHasASleeperInEveryRoom) {
    DormLayout d = DormLayout::Load("dorm2.json");
    EXPECT_EQ(d.mode, 2);
    ASSERT_GE(d.rooms.size(), 2u);
    for (const DormRoomDef& room : d.rooms) {
        SCOPED_TRACE(room.id);
        EXPECT_TRUE(room.door.slot);
        // Exactly one bed: a room with none fails, and so does a room with two.
        EXPECT_EQ(
            std::count_if(room.slots.begin(), room.slots.end(), [](auto& s) { return s.kind == "bed"; }), 1);
    }
    EXPECT_GE(d.recovery.size(), 2u);
    EXPECT_GT(d.ghost.speed, 0);
    EXPECT_EQ(d.sleeper.start, d.ghostHome) << "the second mode has no sleeper of the user";
    ASSERT_TRUE(ItemRecordStore::Current().EnsureLoaded());
    EXPECT_NO_THROW(
        d.CheckItemRecords([](const std::string& n) { return ItemRecordStore::Current().Find(n); }));
}

// `extra` is inserted just before the "rooms" key, so a non-empty value has to end with a comma to
// keep the JSON valid.
std::string SecondLayout(const std::string& rooms, const std::string& extra = "") {
    return R"({"mode": 2, "bounds": [0, 0, 20, 20],
      "grid": {"origin": [0.25, 0.25], "step": 0.5, "maxX": 40, "maxY": 40},
      "camera": {"min": [0, 0], "max": [10, 10]},
      "ghostHome": [1, 1], )" +
           extra + R"("rooms": [)" + rooms + "]}";
}

// Slot positions are relative to the room, so the bed at [3, 4] in a room at [5, 5] stands at (8,
// 9), inside the 20 by 20 bounds.
const char* kSleeperRoom = R"({"id": "1", "rect": [5, 5, 6, 6], "door": {"at": 3, "layers": ["door1"]},
  "slots": [{"kind": "bed", "at": [3, 4], "layers": ["bed1"]}, {"kind": "item", "at": [1, 1]}]})";

TEST_F(SecondModeLayoutTest, BrokenLayoutsNameFileFieldAndReason) {
    std::string room = kSleeperRoom;
    // Changes the first match only. Text that is not found makes std::string::replace throw, so a
    // case cannot silently run on an unchanged layout.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The untouched layout must parse, so that each rejection below comes from the one change made
    // in its case.
    EXPECT_NO_THROW(DormLayout::Parse(SecondLayout(room), "dorm2.json"));
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"no bed",
         SecondLayout(replace(room, "\"kind\": \"bed\", \"at\": [3, 4], \"layers\": [\"bed1\"]",
                              "\"kind\": \"item\", \"at\": [3, 4]")),
         "/rooms/0/slots: a sleeper's room needs a bed slot"},
        {"fixed door", SecondLayout(replace(room, "\"at\": 3, ", "\"at\": 3, \"slot\": false, ")),
         "/rooms/0/door: a sleeper's room needs a door slot"},
        {"id not a number", SecondLayout(replace(room, "\"id\": \"1\"", "\"id\": \"east\"")),
         "/rooms/0/id: a sleeper's room id is a number"},
        {"no rooms", SecondLayout(""), "the second mode needs at least one sleeper's room"},
        {"station outside", SecondLayout(room, R"("recovery": [{"at": [30, 1]}], )"),
         "/recovery/0/at: must lie inside"},
        {"bad cooldown", SecondLayout(room, R"("ghost": {"attackCooldown": 0}, )"), "/ghost/attackCooldown"},
        {"bad mode", replace(SecondLayout(room), "\"mode\": 2", "\"mode\": 3"), "/mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only DataError is caught; an exception of another type escapes and fails the test.
        try {
            DormLayout::Parse(c.text, "dorm2.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("dorm2.json"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SecondModeLayoutTest, RecoveryStationsNameNeitherDoorsNorBeds) {
    ASSERT_TRUE(ItemRecordStore::Current().EnsureLoaded());
    // Parsed outside the try block: the layout is well formed, and the door layer on a station
    // must be refused by the record check, not by the parser.
    const DormLayout d = DormLayout::Parse(
        SecondLayout(kSleeperRoom, R"("recovery": [{"at": [2, 2], "layers": ["door2"]}], )"), "dorm2.json");
    try {
        d.CheckItemRecords([](const std::string& n) { return ItemRecordStore::Current().Find(n); });
        ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("/recovery/0/layers/0"), std::string::npos) << e.what();
    }
}

} // namespace
