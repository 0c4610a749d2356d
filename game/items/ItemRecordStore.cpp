/*
 * Turns a JSON file into typed item records and holds them for the running context. EnsureLoaded
 * reads the file through Read and passes the result to Adopt only if nothing failed. Read works in
 * two passes: the first builds and checks each record by itself, using the table of record
 * classes, and the second checks the names that records use to refer to one another. Errors travel
 * as exceptions up to EnsureLoaded, which stores and logs them.
 */
#include "game/items/ItemRecordStore.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "engine/core/Context.hpp"
#include "engine/core/DataFile.hpp"
#include "engine/core/Log.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRBoosterItemConfig.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYREmptyItemConfig.hpp"
#include "game/items/KYREnergyItemConfig.hpp"
#include "game/items/KYRFridgeItemConfig.hpp"
#include "game/items/KYRGamingItemConfig.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCoreFactory.hpp"
#include "game/items/KYRRecoveryItemConfig.hpp"
#include "game/items/KYRServiceItemConfig.hpp"
#include "game/items/KYRStoneCoinItemConfig.hpp"
#include "game/items/KYRWeaponItemConfig.hpp"

namespace {

using engine::DataReader;

constexpr int kIntMax = std::numeric_limits<int>::max();

// Only the sprite's name comes from the file; an absent key leaves the class default.
void ReadSprite(DataReader& r, const char* key, engine::Sprite& s) {
    r.Optional(key, s.name);
}

// The test is written as a negation so that NaN, for which every comparison is false, is refused
// as well; isfinite then refuses infinity. The check runs only when Optional reports a value.
void ReadNonNegative(DataReader& r, const char* key, float& v) {
    if (r.Optional(key, v) && !(v >= 0 && std::isfinite(v)))
        r.Fail(key, "must be a finite number of 0 or more");
}
void ReadNonNegative(DataReader& r, const char* key, int& v) {
    if (r.Optional(key, v)) r.RequireRange(key, v, 0, kIntMax);
}
// NaN fails this test too, because neither comparison holds for it.
void ReadFraction(DataReader& r, const char* key, float& v) {
    if (r.Optional(key, v) && !(v >= 0 && v <= 1)) r.Fail(key, "must be a fraction from 0 to 1");
}

// Reads the fields shared by all record classes. The keys match the field names letter for letter,
// including "thumnail" and "enery", so renaming one here would make existing data files lose that
// value.
void ReadBase(DataReader& r, KYRItemConfig& c) {
    ReadSprite(r, "thumnail", c.thumnail);
    r.Optional("displayName", c.displayName);
    r.Optional("description", c.description);
    r.Optional("ItemCoreName", c.ItemCoreName);
    r.Optional("shield", c.shield);
    ReadNonNegative(r, "health", c.health);
    r.Optional("attack", c.attack);
    r.Optional("isObstacle", c.isObstacle);
    r.Optional("canBeSell", c.canBeSell);
    r.Optional("viewTemplate", c.viewTemplate);
    r.Optional("nextItemName", c.nextItemName);
    ReadNonNegative(r, "money", c.money);
    r.Optional("userLevel", c.userLevel);
    ReadNonNegative(r, "enery", c.enery);
    r.Optional("nextItemNames", c.nextItemNames);
}

// How to handle one "class" value of the file: make creates a record holding its defaults, and
// readExtra fills the fields that the base does not have.
struct RecordClass {
    std::function<std::unique_ptr<KYRItemConfig>()> make;
    std::function<void(DataReader&, KYRItemConfig&)> readExtra;
};

// Builds both functions from the same type C, which is what makes the static_cast valid: readExtra
// must only be given a record that came from the make of the same entry.
template <class C, class F> RecordClass Class(F extra) {
    return {[] { return std::make_unique<C>(); },
            [extra](DataReader& r, KYRItemConfig& c) { extra(r, static_cast<C&>(c)); }};
}

// Maps the "class" text of a record to its RecordClass. A new record class needs an entry here, or
// Read refuses the records that name it.
const std::map<std::string, RecordClass>& Classes() {
    // Built once per process; a constant table, not state.
    static const std::map<std::string, RecordClass> classes = {
        {"KYRItemConfig", Class<KYRItemConfig>([](DataReader&, KYRItemConfig&) {})},
        {"KYRDoorItemConfig", Class<KYRDoorItemConfig>([](DataReader& r, KYRDoorItemConfig& c) {
             ReadNonNegative(r, "currentHealth", c.currentHealth);
             ReadNonNegative(r, "fillHealth", c.fillHealth);
         })},
        {"KYRWeaponItemConfig", Class<KYRWeaponItemConfig>([](DataReader& r, KYRWeaponItemConfig& c) {
             ReadNonNegative(r, "damage", c.damage);
             ReadNonNegative(r, "bulletSpeed", c.bulletSpeed);
             ReadNonNegative(r, "bulletLifeTime", c.bulletLifeTime);
             ReadSprite(r, "bulletSprite", c.bulletSprite);
             ReadSprite(r, "weaponSprite", c.weaponSprite);
         })},
        {"KYBBedItemConfig", Class<KYBBedItemConfig>([](DataReader& r, KYBBedItemConfig& c) {
             ReadNonNegative(r, "coinPlus", c.coinPlus);
             ReadSprite(r, "spritePlus", c.spritePlus);
             ReadSprite(r, "bedSprite", c.bedSprite);
         })},
        {"KYRGamingItemConfig", Class<KYRGamingItemConfig>([](DataReader& r, KYRGamingItemConfig& c) {
             ReadNonNegative(r, "energyPlus", c.energyPlus);
             ReadSprite(r, "spritePlus", c.spritePlus);
         })},
        {"KYREnergyItemConfig", Class<KYREnergyItemConfig>([](DataReader& r, KYREnergyItemConfig& c) {
             ReadNonNegative(r, "energyPlus", c.energyPlus);
             ReadSprite(r, "spritePlus", c.spritePlus);
         })},
        {"KYRStoneCoinItemConfig",
         Class<KYRStoneCoinItemConfig>([](DataReader& r, KYRStoneCoinItemConfig& c) {
             ReadNonNegative(r, "coinPlus", c.coinPlus);
             ReadSprite(r, "spritePlus", c.spritePlus);
             ReadSprite(r, "stoneSprite", c.stoneSprite);
         })},
        {"KYRFridgeItemConfig", Class<KYRFridgeItemConfig>([](DataReader& r, KYRFridgeItemConfig& c) {
             ReadFraction(r, "slowAttackSpeed", c.slowAttackSpeed);
             ReadSprite(r, "fridgeSprite", c.fridgeSprite);
         })},
        {"KYRBoosterItemConfig", Class<KYRBoosterItemConfig>([](DataReader& r, KYRBoosterItemConfig& c) {
             ReadFraction(r, "weaponAttackSpeed", c.weaponAttackSpeed);
             ReadSprite(r, "booterSprite", c.booterSprite);
         })},
        {"KYRServiceItemConfig", Class<KYRServiceItemConfig>([](DataReader& r, KYRServiceItemConfig& c) {
             ReadFraction(r, "doorHealthReturn", c.doorHealthReturn);
             ReadSprite(r, "serviceSprite", c.serviceSprite);
         })},
        {"KYRRecoveryItemConfig", Class<KYRRecoveryItemConfig>([](DataReader& r, KYRRecoveryItemConfig& c) {
             ReadSprite(r, "recoverySprite", c.recoverySprite);
         })},
        {"KYREmptyItemConfig", Class<KYREmptyItemConfig>([](DataReader&, KYREmptyItemConfig&) {})},
    };
    return classes;
}

// Where the computer sleepers look for the options of the empty slot.
const std::pair<size_t, const char*> kEmptySlotOptions[] = {
    {0, "weapon1"}, {1, "gaming1"}, {2, "stone1"},  {3, "stone2"},
    {6, "service"}, {7, "fridge1"}, {8, "booster"},
};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

struct ItemRecordStoreStatics {
    ItemRecordStore store;
};

} // namespace

ItemRecordStore& ItemRecordStore::Current() {
    return engine::ContextLocal<ItemRecordStoreStatics>().store;
}

// The vectors records and readers grow in step, so one index gives both a record and its place in
// the file; byName maps a name to that index. References between records wait for the second pass
// because a record may name one that stands later in the file.
std::vector<std::unique_ptr<KYRItemConfig>> ItemRecordStore::Read(const engine::DataFile& file) {
    std::vector<std::unique_ptr<KYRItemConfig>> records;
    std::vector<DataReader> readers; // the record objects, for errors found after reading
    std::map<std::string, size_t> byName;

    DataReader root = file.Root();
    std::vector<int> unused; // the records are read through the callback below
    root.Required("records", unused, [&](DataReader& r, int&) {
        std::string cls;
        r.Required("class", cls);
        auto it = Classes().find(cls);
        // Fail throws, so the code after it can use the iterator without testing it again. The
        // same holds for the other Fail calls in this method.
        if (it == Classes().end()) r.Fail("class", "unknown record class " + Quoted(cls));
        std::string name;
        r.Required("name", name);
        if (name.empty()) r.Fail("name", "a record needs a name");
        auto record = it->second.make();
        record->name = name;
        // Errors below name the record as well as its place in the file.
        try {
            // The stored index is the one this record gets when it is appended at the end of the
            // callback. On a duplicate, try_emplace leaves the earlier entry alone, and its index
            // leads to the reader whose pointer the message quotes.
            if (auto [prev, fresh] = byName.try_emplace(name, records.size()); !fresh)
                r.Fail("name",
                       "the name is used by an earlier record too (" + readers[prev->second].Pointer() + ")");
            ReadBase(r, *record);
            it->second.readExtra(r, *record);
            // This check has to follow ReadBase, which sets ItemCoreName. Knows comes before Fits,
            // so that an unknown logic is reported as such and not as a mismatch with the record
            // class.
            if (!KYRItemCoreFactory::Knows(record->ItemCoreName))
                r.Fail("ItemCoreName", "unknown item logic " + Quoted(record->ItemCoreName));
            if (!KYRItemCoreFactory::Fits(record->ItemCoreName, *record))
                r.Fail("ItemCoreName", record->ItemCoreName + " reads a " +
                                           KYRItemCoreFactory::RequiredRecordClass(record->ItemCoreName) +
                                           ", not a " + cls);
        } catch (const engine::DataError& e) {
            // Keeps the file and pointer of the first error and only puts the name in front of its
            // reason, as in: record "door1": must be a finite number of 0 or more.
            throw engine::DataError::AtField(e.File(), e.Pointer(),
                                             "record " + Quoted(name) + ": " + e.Reason());
        }
        // Appended only after all its own checks have passed; the reader must follow at once to
        // keep the two vectors aligned.
        records.push_back(std::move(record));
        readers.push_back(r);
    });

    // A DataError about `key` of `at` (empty: `at` itself), naming record i.
    auto fail = [&](size_t i, const DataReader& at, std::string_view key, const std::string& reason) {
        // Fail is called for the sake of the file and pointer it works out; the catch then throws
        // the error again with the record's name added.
        try {
            at.Fail(key, reason);
        } catch (const engine::DataError& e) {
            throw engine::DataError::AtField(e.File(), e.Pointer(),
                                             "record " + Quoted(records[i]->name) + ": " + e.Reason());
        }
    };
    // Reader for entry k of the nextItemNames array of record i, so that an error points at that
    // entry and not at the whole array.
    auto option = [&](size_t i, size_t k) { return readers[i].Member("nextItemNames").Element(k); };

    // An empty nextItemName means that there is no such upgrade and is skipped. An empty text
    // inside nextItemNames is not skipped: it is looked up and refused, since no record can have
    // an empty name.
    for (size_t i = 0; i < records.size(); ++i) {
        const KYRItemConfig& c = *records[i];
        if (!c.nextItemName.empty() && !byName.count(c.nextItemName))
            fail(i, readers[i], "nextItemName", "no record is named " + Quoted(c.nextItemName));
        for (size_t k = 0; k < c.nextItemNames.size(); ++k)
            if (!byName.count(c.nextItemNames[k]))
                fail(i, option(i, k), "", "no record is named " + Quoted(c.nextItemNames[k]));
    }

    auto empty = byName.find("empty");
    if (empty == byName.end())
        root.Fail("records", "no record is named \"empty\" (the record a slot falls back to)");
    const size_t ei = empty->second;
    const KYRItemConfig& e = *records[ei];
    // The "class" text decided the type of the object, so this tests the record's actual type and
    // reports the error at that key.
    if (!dynamic_cast<const KYREmptyItemConfig*>(&e))
        fail(ei, readers[ei], "class", "the \"empty\" record must be a KYREmptyItemConfig");
    // Position 0 is nextItemName (when set), the rest nextItemNames.
    const size_t offset = e.nextItemName.empty() ? 0 : 1;
    // Lays the options out as one list by position. With nextItemName "weapon1" and nextItemNames
    // starting with "gaming1", offset is 1 and "gaming1" sits at position 1 although it is entry 0
    // of its array.
    std::vector<std::string> options;
    if (offset) options.push_back(e.nextItemName);
    options.insert(options.end(), e.nextItemNames.begin(), e.nextItemNames.end());
    // Positions 4 and 5, and those after 8, are not in the table and may hold any existing record.
    for (auto [pos, expected] : kEmptySlotOptions) {
        if (pos < options.size() && options[pos] == expected) continue;
        const std::string reason = "option " + std::to_string(pos) + " must be " + Quoted(expected) +
                                   " (the computer sleepers build by position), got " +
                                   (pos < options.size() ? Quoted(options[pos]) : std::string("nothing"));
        // Chooses the place the error points at. A position past the end has no entry, so the
        // whole array is named; position 0 may come from nextItemName; otherwise the offset is
        // taken off again, so a wrong option 6 with offset 1 points at entry 5.
        if (pos >= options.size())
            fail(ei, readers[ei], "nextItemNames", reason);
        else if (pos < offset)
            fail(ei, readers[ei], "nextItemName", reason);
        else
            fail(ei, option(ei, pos - offset), "", reason);
    }
    file.Finish();
    return records;
}

std::vector<std::unique_ptr<KYRItemConfig>> ItemRecordStore::ReadText(std::string_view text,
                                                                      std::string fileName) {
    return Read(engine::DataFile::Parse(text, std::move(fileName)));
}

// Once records are loaded, the path is not looked at any more: a later call with another path
// returns true and keeps the first records.
bool ItemRecordStore::EnsureLoaded(const std::string& path) {
    if (m_loaded) return true;
    try {
        // Read completes before Adopt starts, so a failing file leaves the list empty and m_loaded
        // false, and the next call tries again.
        Adopt(Read(engine::DataFile::Load(path)));
        m_error.clear();
    } catch (const engine::DataError& e) {
        m_error = e.what();
        engine::Log::Error("item records not loaded: {}", m_error);
    }
    return m_loaded;
}

// m_owned owns the records, while m_list holds plain pointers to them for callers that may change
// a record in place. The records live on the heap, so moving the vector does not move them and the
// pointers stay valid.
void ItemRecordStore::Adopt(std::vector<std::unique_ptr<KYRItemConfig>> records) {
    m_owned = std::move(records);
    m_list.clear();
    for (auto& r : m_owned)
        m_list.push_back(r.get());
    m_loaded = true;
}

// Searches in file order, which is enough because Read refuses duplicate names. Gives nullptr for
// an unknown name or before loading; the record stays owned by the store.
KYRItemConfig* ItemRecordStore::Find(const std::string& name) const {
    for (KYRItemConfig* c : m_list)
        if (c->name == name) return c;
    return nullptr;
}
