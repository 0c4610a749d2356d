/*
 * Checks the dormitory layout loader, first on the shipped data and then on small JSON texts that
 * each break one rule. The room text kRoomOne passes through a replace lambda, Layout wraps it
 * into a whole document, and DormLayout::Parse reads the result. Faults of structure must surface
 * in Parse, while layer names are judged later by CheckItemRecords, which asks a lookup function
 * for each record. Both must throw engine::DataError with a message holding the JSON path or
 * reason and the file name given to Parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataFile.hpp"
#include "game/items/ItemRecordStore.hpp"
#include "game/scenes/DormLayout.hpp"
#include "support/EngineFixture.hpp"

namespace {

class DormLayoutTest : public test::EngineFixture {};

TEST_F(DormLayoutTest, ShippedDormitoryLoadsWithTheSleepersRoom) {
    DormLayout d = DormLayout::Load();
    const DormRoomDef* room = d.Room("1");
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->door.slot);
    int items = 0, beds = 0;
    for (auto& s : room->slots)
        (s.kind == "bed" ? beds : items)++;
    EXPECT_EQ(beds, 1);
    EXPECT_GE(items, 8);
    // The door gap is cut out of the wall: no wall overlaps the door slot's box.
    engine::Rect gap = d.DoorRect(*room);
    for (const engine::Rect& w : d.WallRects()) {
        // The 1e-4 slack lets a wall end exactly at the gap's edge: only an overlap deeper than
        // that on both axes counts, so float rounding in the cut does not fail the test.
        bool overlaps = w.x < gap.x + gap.w - 1e-4f && gap.x < w.x + w.w - 1e-4f &&
                        w.y < gap.y + gap.h - 1e-4f && gap.y < w.y + w.h - 1e-4f;
        EXPECT_FALSE(overlaps) << "wall " << w.x << "," << w.y << " covers the door gap";
    }
    EXPECT_EQ(d.Room("-1"), nullptr);
}

// A minimal valid layout, broken one field at a time.
std::string Layout(const std::string& roomOne, const std::string& extra = "") {
    // `extra` lands directly behind the first room inside the array, so it has to bring its own
    // leading comma.
    return R"({"bounds": [0, 0, 20, 20],
      "grid": {"origin": [0.25, 0.25], "step": 0.5, "maxX": 40, "maxY": 40},
      "camera": {"min": [0, 0], "max": [10, 10]},
      "ghostHome": [1, 1], "sleeper": {"start": [2, 2]},
      "rooms": [)" +
           roomOne + extra + "]}";
}

// Slot positions count from the room's corner, not the dormitory's: [1, 1] lies inside a room
// whose rect starts at [5, 5]. The bed is slot 0 and the items are 1 to 8, exactly the minimum of
// eight, so dropping one item is already an error. The paths expected below depend on this order.
const char* kRoomOne = R"({"id": "1", "rect": [5, 5, 6, 6], "door": {"at": 3},
  "slots": [{"kind": "bed", "at": [3, 4]},
            {"kind": "item", "at": [1, 1]}, {"kind": "item", "at": [1, 2]}, {"kind": "item", "at": [1, 3]},
            {"kind": "item", "at": [1, 4]}, {"kind": "item", "at": [5, 1]}, {"kind": "item", "at": [5, 2]},
            {"kind": "item", "at": [5, 3]}, {"kind": "item", "at": [5, 4]}]})";

TEST_F(DormLayoutTest, MinimalLayoutIsAccepted) {
    EXPECT_NO_THROW(DormLayout::Parse(Layout(kRoomOne), "dorm.json"));
}

struct BrokenCase {
    const char* name;
    std::string text;
    const char* expected; // a part of the message
};

TEST_F(DormLayoutTest, BrokenLayoutsNameFileFieldAndReason) {
    std::string one = kRoomOne;
    // Changes only the first match. If `from` is absent, find gives npos and std::string::replace
    // throws out_of_range outside the try below, so a stale pattern fails the test instead of
    // parsing an unbroken layout.
    auto replace = [&](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Some cases change a second field so that only the intended rule is broken: a bed is allowed
    // in room "1" alone and only once, so renaming or doubling the room also turns its bed into an
    // item.
    const BrokenCase cases[] = {
        {"no room 1",
         Layout(replace(replace(one, "\"id\": \"1\"", "\"id\": \"9\""), "\"kind\": \"bed\"",
                        "\"kind\": \"item\"")),
         "the sleeper's room \"1\" is missing"},
        {"duplicate id", Layout(one, ", " + replace(one, "\"kind\": \"bed\"", "\"kind\": \"item\"")),
         "/rooms/1/id: room id \"1\" is used twice"},
        {"too few items", Layout(replace(one, R"(, {"kind": "item", "at": [5, 4]})", "")),
         "needs at least eight item slots"},
        {"slot outside", Layout(replace(one, "[5, 4]", "[5.9, 4]")),
         "/rooms/0/slots/8/at: the slot does not fit"},
        {"bad kind", Layout(replace(one, "\"kind\": \"bed\"", "\"kind\": \"sofa\"")),
         "/rooms/0/slots/0/kind: must be \"item\" or \"bed\""},
        {"door at corner", Layout(replace(one, "\"at\": 3}", "\"at\": 0.2}")), "/rooms/0/door: the door gap"},
        {"wrong type", Layout(replace(one, "[5, 5, 6, 6]", "\"big\"")), "/rooms/0/rect"},
        {"bed elsewhere",
         Layout(
             one,
             R"(, {"id": "2", "rect": [12, 5, 6, 6], "door": {"at": 3}, "slots": [{"kind": "bed", "at": [3, 3]}]})"),
         "only the sleeper's room \"1\" may hold a bed slot"},
        {"syntax", Layout(one) + "}", "dorm.json:"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only DataError is caught; an exception of another type ends the test as a failure.
        try {
            DormLayout::Parse(c.text, "dorm.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("dorm.json"), std::string::npos) << e.what();
        }
    }
}

TEST_F(DormLayoutTest, LayersNameRecordsOfTheirSlotsKind) {
    ItemRecordStore& store = ItemRecordStore::Current();
    // Without the records every name would be unknown, and the cases below would fail for the
    // wrong reason.
    ASSERT_TRUE(store.EnsureLoaded()) << store.Error();
    auto find = [&store](const std::string& name) { return store.Find(name); };
    EXPECT_NO_THROW(DormLayout::Load().CheckItemRecords(find)) << "the shipped dormitory";

    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        return s.replace(s.find(from), from.size(), to);
    };
    const std::string one = kRoomOne;
    // The indices in the expected paths start at 0: the item at [1, 2] is the third slot, hence
    // slots/2, and "bed1" follows the accepted "empty", hence layers/1.
    const BrokenCase cases[] = {
        {"unknown door",
         Layout(replace(one, R"("door": {"at": 3})", R"("door": {"at": 3, "layers": ["nosuchdoor"]})")),
         "/rooms/0/door/layers/0: no item record is named \"nosuchdoor\""},
        {"turret as door",
         Layout(replace(one, R"("door": {"at": 3})", R"("door": {"at": 3, "layers": ["weapon1"]})")),
         "/rooms/0/door/layers/0: a door's layer takes a door record"},
        {"door as bed",
         Layout(replace(one, R"({"kind": "bed", "at": [3, 4]})",
                        R"({"kind": "bed", "at": [3, 4], "layers": ["door1"]})")),
         "/rooms/0/slots/0/layers/0: a bed slot's layer takes a bed record"},
        {"bed on an item slot",
         Layout(replace(one, R"({"kind": "item", "at": [1, 2]})",
                        R"({"kind": "item", "at": [1, 2], "layers": ["empty", "bed1"]})")),
         "/rooms/0/slots/2/layers/1: an item slot's layer takes neither a door nor a bed record"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Parse stays outside the try because these layouts are well formed; only CheckItemRecords
        // may reject them. It is not given the file name again, so the layout has to remember it
        // from Parse.
        const DormLayout layout = DormLayout::Parse(c.text, "dorm.json");
        try {
            layout.CheckItemRecords(find);
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("dorm.json"), std::string::npos) << e.what();
        }
    }
}

} // namespace
