/*
 * Covers the item records from the file to the objects made from them. The first tests load the
 * shipped catalogue through the store of the current engine context and check its families,
 * upgrade chains and special records. The middle part builds a small valid document in memory,
 * then damages one thing at a time and expects an error that says where the damage is. The last
 * test checks that the factory can create the logic classes that records refer to by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/DataFile.hpp"
#include "engine/core/Log.hpp"
#include "game/items/ItemRecordStore.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYREmptyItemConfig.hpp"
#include "game/items/KYRFridgeItemConfig.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemCoreFactory.hpp"
#include "support/EngineFixture.hpp"

namespace {

using nlohmann::json;

class ItemRecordStoreTest : public test::EngineFixture {};

// The catalogue that ships: every family complete, with its class and logic, a linear upgrade
// chain per family, and the empty slots the rest of the game relies on.
TEST_F(ItemRecordStoreTest, ShippedCatalogueIsCompleteAndConsistent) {
    ItemRecordStore& store = ItemRecordStore::Current();
    ASSERT_TRUE(store.EnsureLoaded()) << store.Error();

    // The name prefix shared by a family, its number of levels and the two class names each of its
    // records must carry.
    struct Family {
        const char* word;
        int levels;
        const char* recordClass;
        const char* core;
    };
    const Family families[] = {
        {"door", 40, "KYRDoorItemConfig", "KYRDoorItemCore"},
        {"weapon", 40, "KYRWeaponItemConfig", "KYRWeaponItemCore"},
        {"bed", 30, "KYBBedItemConfig", "KYRBedItemCore"},
        {"gaming", 30, "KYRGamingItemConfig", "KYRGamingItemCore"},
        {"stone", 15, "KYRStoneCoinItemConfig", "KYRStoneCoinItemCore"},
    };
    for (const Family& f : families) {
        // Levels count from 1. Each record must name its successor, such as door39 naming door40,
        // and the last one names nothing, which ends the chain.
        for (int L = 1; L <= f.levels; ++L) {
            const std::string name = f.word + std::to_string(L);
            KYRItemConfig* c = store.Find(name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_STREQ(c->ClassName(), f.recordClass) << name;
            EXPECT_EQ(c->ItemCoreName, f.core) << name;
            EXPECT_FALSE(c->viewTemplate.empty()) << name;
            EXPECT_EQ(c->nextItemName, L < f.levels ? f.word + std::to_string(L + 1) : std::string()) << name;
        }
        // The name one past the top level must be unknown, so a longer family in the file fails
        // here until the table is changed with it.
        EXPECT_EQ(store.Find(f.word + std::to_string(f.levels + 1)), nullptr) << f.word;
    }
    for (const char* single : {"service", "fridge1", "booster", "recovery", "empty", "emptyBed"})
        EXPECT_NE(store.Find(single), nullptr) << single;

    // Doors start at the first mode's maximum; beds and doors are not for sale.
    auto* door3 = dynamic_cast<KYRDoorItemConfig*>(store.Find("door3"));
    // The cast gives null both for a missing record and for one of another class, so this stops
    // the test before the fields are read.
    ASSERT_NE(door3, nullptr);
    EXPECT_EQ(door3->currentHealth, 42);
    EXPECT_FALSE(door3->canBeSell);
    EXPECT_TRUE(door3->isObstacle);

    // The empty records: no logic worth hitting, and the options where other code expects them.
    KYRItemConfig* empty = store.Find("empty");
    EXPECT_NE(dynamic_cast<KYREmptyItemConfig*>(empty), nullptr);
    EXPECT_LE(empty->health, 0) << "the ghost's attack loop stops on an item at 0 health or less";
    EXPECT_FALSE(empty->isObstacle);
    // The first option has a field of its own and the rest are in a list. Joined together they
    // give the option numbers used below: option 6 is entry 5 of nextItemNames.
    std::vector<std::string> options{empty->nextItemName};
    options.insert(options.end(), empty->nextItemNames.begin(), empty->nextItemNames.end());
    // Must hold before the fixed indices are read, as index 8 would otherwise be past the end of
    // the vector.
    ASSERT_GE(options.size(), 9u);
    EXPECT_EQ(options[0], "weapon1");
    EXPECT_EQ(options[1], "gaming1");
    EXPECT_EQ(options[2], "stone1");
    EXPECT_EQ(options[3], "stone2");
    EXPECT_EQ(options[6], "service");
    EXPECT_EQ(options[7], "fridge1");
    EXPECT_EQ(options[8], "booster");
    EXPECT_EQ(store.Find("emptyBed")->nextItemName, "bed1");

    auto* fridge = dynamic_cast<KYRFridgeItemConfig*>(store.Find("fridge1"));
    ASSERT_NE(fridge, nullptr);
    EXPECT_GT(fridge->slowAttackSpeed, 0);
}

TEST_F(ItemRecordStoreTest, LoadsOncePerContextAndReportsAMissingFile) {
    ItemRecordStore& store = ItemRecordStore::Current();
    ASSERT_TRUE(store.EnsureLoaded());
    KYRItemConfig* first = store.Find("door1");
    EXPECT_TRUE(store.EnsureLoaded());
    // The pointer itself is compared, not the name: a second load that replaced the records would
    // leave earlier holders with outdated pointers.
    EXPECT_EQ(store.Find("door1"), first) << "the records are shared, not reloaded";

    engine::Context other;
    // From here on the other context is the current one, so Current() gives a separate store that
    // has loaded nothing yet. The scope ends with the test and the first context is current again.
    engine::Context::Scope scope(other);
    ItemRecordStore& fresh = ItemRecordStore::Current();
    EXPECT_FALSE(fresh.EnsureLoaded("no-such-items.json"));
    EXPECT_NE(fresh.Error().find("no-such-items.json"), std::string::npos) << fresh.Error();
    // A failed load leaves no records behind, keeps a message that names the file and writes a
    // single error to the journal of the context in use.
    EXPECT_TRUE(fresh.List().empty());
    EXPECT_EQ(other.Journal().Count("item records not loaded", 0, engine::LogLevel::Error), 1u);
}

// A small valid file: the empty slot's options and the records they name.
json ValidDocument() {
    // The order matters, because the broken cases address records by index: 3 is stone2, 4 is
    // door1, 5 is bed1, 7 is fridge1 and 9 is the empty slot. A new record put in between would
    // shift them all.
    json records = json::array();
    // Writes only these three fields, so everything else in the record has to come from its
    // default.
    auto add = [&](const char* cls, const char* name, const char* core) {
        records.push_back({{"class", cls}, {"name", name}, {"ItemCoreName", core}});
    };
    add("KYRWeaponItemConfig", "weapon1", "KYRWeaponItemCore");
    add("KYRGamingItemConfig", "gaming1", "KYRGamingItemCore");
    add("KYRStoneCoinItemConfig", "stone1", "KYRStoneCoinItemCore");
    add("KYRStoneCoinItemConfig", "stone2", "KYRStoneCoinItemCore");
    add("KYRDoorItemConfig", "door1", "KYRDoorItemCore");
    add("KYBBedItemConfig", "bed1", "KYRBedItemCore");
    add("KYRServiceItemConfig", "service", "KYRServiceItemCore");
    add("KYRFridgeItemConfig", "fridge1", "KYRFridgeItemCore");
    add("KYRBoosterItemConfig", "booster", "KYRBoosterItemCore");
    // The empty record comes last, and all its options name records added above, since an option
    // without a record is an error.
    records.push_back({{"class", "KYREmptyItemConfig"},
                       {"name", "empty"},
                       {"ItemCoreName", "KYREmptyItemCore"},
                       {"nextItemName", "weapon1"},
                       {"nextItemNames",
                        {"gaming1", "stone1", "stone2", "door1", "bed1", "service", "fridge1", "booster"}}});
    return {{"records", records}};
}

TEST_F(ItemRecordStoreTest, ValidDocumentReadsWithDefaultsForAbsentFields) {
    auto records = ItemRecordStore::ReadText(ValidDocument().dump(), "items.json");
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records[0]->name, "weapon1");
    // Neither field is in the document, so both values checked here are defaults.
    EXPECT_EQ(records[0]->displayName, "display name");
    EXPECT_TRUE(records[0]->canBeSell);
}

// One way to damage the valid document. Without a mutate function the test uses a text that breaks
// off inside the records array, as damage to the syntax cannot be made by editing a parsed
// document.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> mutate;
    std::vector<std::string> expected; // parts of the error message
};

// Sets up an engine context of its own instead of using the engine fixture. The scope refers to
// the context, so the context must be declared first; it is then also destroyed last.
class ItemRecordStoreBroken : public ::testing::TestWithParam<BrokenCase> {
protected:
    engine::Context context;
    engine::Context::Scope scope{context};
};

TEST_P(ItemRecordStoreBroken, FailsNamingFileRecordAndField) {
    const BrokenCase& c = GetParam();
    json doc = ValidDocument();
    if (c.mutate) c.mutate(doc);
    std::string text = c.mutate ? doc.dump() : std::string("{\"records\": [");
    try {
        ItemRecordStore::ReadText(text, "resources/items.json");
        // Reached only if the damaged text was accepted. An exception of another type is not
        // caught here and fails the test as well.
        FAIL() << c.what << ": no error";
    } catch (const engine::DataError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the file name and not merely contain it.
        EXPECT_EQ(message.rfind("resources/items.json", 0), 0u) << message;
        for (const std::string& part : c.expected)
            EXPECT_NE(message.find(part), std::string::npos)
                << c.what << ": \"" << part << "\" not in: " << message;
    }
}

// Returns a reference into the document, so the cases change it in place.
json& Rec(json& doc, size_t i) {
    return doc["records"][i];
}

// Most cases expect the path of the damaged field together with the record's name. The duplicate
// renames record 3 to "stone1", so the message must point to 3 and also mention record 2, which
// had the name first. Swapping entries 5 and 6 of the empty slot puts "fridge1" where option 6
// must be "service"; the path counts within the list, while the option number is one higher
// because nextItemName is option 0. Erasing entry 7 leaves option 8 without a value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemRecordStoreBroken,
    ::testing::Values(
        BrokenCase{"syntax", {}, {"syntax error"}},
        BrokenCase{"unknown class",
                   [](json& d) { Rec(d, 0)["class"] = "KYRLampItemConfig"; },
                   {"/records/0/class", "KYRLampItemConfig"}},
        BrokenCase{"no name", [](json& d) { Rec(d, 1).erase("name"); }, {"/records/1/name", "missing"}},
        BrokenCase{"duplicate name",
                   [](json& d) { Rec(d, 3)["name"] = "stone1"; },
                   {"/records/3/name", "record \"stone1\"", "/records/2"}},
        BrokenCase{"unknown logic",
                   [](json& d) { Rec(d, 0)["ItemCoreName"] = "KYRLampItemCore"; },
                   {"/records/0/ItemCoreName", "record \"weapon1\"", "KYRLampItemCore"}},
        BrokenCase{"logic of another class",
                   [](json& d) { Rec(d, 5)["ItemCoreName"] = "KYRDoorItemCore"; },
                   {"/records/5/ItemCoreName", "record \"bed1\"", "KYRDoorItemConfig"}},
        BrokenCase{"wrong type",
                   [](json& d) { Rec(d, 4)["money"] = "8"; },
                   {"/records/4/money", "record \"door1\"", "integer"}},
        BrokenCase{"negative price",
                   [](json& d) { Rec(d, 4)["enery"] = -1; },
                   {"/records/4/enery", "record \"door1\"", "out of range"}},
        BrokenCase{"fraction out of range",
                   [](json& d) { Rec(d, 7)["slowAttackSpeed"] = 2.5; },
                   {"/records/7/slowAttackSpeed", "record \"fridge1\""}},
        BrokenCase{"option without record",
                   [](json& d) { Rec(d, 0)["nextItemNames"] = {"weapon2"}; },
                   {"/records/0/nextItemNames/0", "record \"weapon1\"", "\"weapon2\""}},
        BrokenCase{"first option without record",
                   [](json& d) { Rec(d, 4)["nextItemName"] = "door2"; },
                   {"/records/4/nextItemName", "record \"door1\"", "\"door2\""}},
        BrokenCase{"empty slot option moved",
                   [](json& d) { std::swap(Rec(d, 9)["nextItemNames"][5], Rec(d, 9)["nextItemNames"][6]); },
                   {"/records/9/nextItemNames/5", "record \"empty\"", "option 6 must be \"service\""}},
        BrokenCase{"empty slot options short",
                   [](json& d) { Rec(d, 9)["nextItemNames"].erase(7); },
                   {"/records/9/nextItemNames", "option 8 must be \"booster\"", "got nothing"}},
        BrokenCase{"no empty record", [](json& d) { d["records"].erase(9); }, {"/records", "\"empty\""}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // Test names may hold only letters, digits and underscores, so "no name" becomes
        // "no_name". Two descriptions that differ only in other characters would end up with the
        // same name, which is not allowed. The cast is needed because isalnum is undefined for
        // negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ItemCoreFactory, CreatesEveryLogicByNameAndNothingForUnknownNames) {
    // The names come from the factory itself, so a newly registered class is covered without a
    // change here.
    for (const std::string& name : KYRItemCoreFactory::Names()) {
        auto core = KYRItemCoreFactory::Create(name);
        ASSERT_NE(core, nullptr) << name;
        // Comparing the class name catches an entry that is registered under one name but creates
        // another class.
        EXPECT_EQ(core->ClassName(), name);
    }
    EXPECT_EQ(KYRItemCoreFactory::Create("kyrbeditemcore"), nullptr) << "names are case-sensitive";
}

} // namespace
