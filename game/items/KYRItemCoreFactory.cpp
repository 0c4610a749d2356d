/*
 * Turns the logic class name found in a record into a new core, and tells whether a record suits
 * that logic. All queries go through Find over one constant table, so a new kind of logic needs a
 * single row there. Create does not check the record; Fits does that separately. A new core comes
 * without record or providers, which its user must set.
 */
#include "game/items/KYRItemCoreFactory.hpp"

#include <functional>

#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRBedItemCore.hpp"
#include "game/items/KYRBoosterItemCore.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYRDoorItemCore.hpp"
#include "game/items/KYREmptyItemCore.hpp"
#include "game/items/KYREnergyItemCore.hpp"
#include "game/items/KYRFridgeItemConfig.hpp"
#include "game/items/KYRFridgeItemCore.hpp"
#include "game/items/KYRGamingItemConfig.hpp"
#include "game/items/KYRGamingItemCore.hpp"
#include "game/items/KYRRecoveryItemCore.hpp"
#include "game/items/KYRServiceItemCore.hpp"
#include "game/items/KYRStoneCoinItemConfig.hpp"
#include "game/items/KYRStoneCoinItemCore.hpp"
#include "game/items/KYRWeaponItemConfig.hpp"
#include "game/items/KYRWeaponItemCore.hpp"

namespace {

// One row per logic class. `recordClass` is the readable name of what `fits` tests, so the two
// must be changed together.
struct Entry {
    const char* name;
    std::shared_ptr<KYRItemCore> (*make)();
    const char* recordClass; // nullptr: any record
    bool (*fits)(const KYRItemConfig&);
};

// make_shared matters here: a core takes a shared reference to itself during a hit, which works
// only if a shared_ptr owns it.
template <class T> std::shared_ptr<KYRItemCore> Make() {
    return std::make_shared<T>();
}
// The cast also accepts classes derived from C, not just C itself.
template <class C> bool Is(const KYRItemConfig& c) {
    return dynamic_cast<const C*>(&c) != nullptr;
}
bool Any(const KYRItemConfig&) {
    return true;
}

// A constant table, not state.
const Entry kEntries[] = {
    {"KYRItemCore", &Make<KYRItemCore>, nullptr, &Any},
    {"KYRBedItemCore", &Make<KYRBedItemCore>, "KYBBedItemConfig", &Is<KYBBedItemConfig>},
    {"KYRStoneCoinItemCore", &Make<KYRStoneCoinItemCore>, "KYRStoneCoinItemConfig",
     &Is<KYRStoneCoinItemConfig>},
    {"KYREnergyItemCore", &Make<KYREnergyItemCore>, "KYRGamingItemConfig", &Is<KYRGamingItemConfig>},
    {"KYRGamingItemCore", &Make<KYRGamingItemCore>, "KYRGamingItemConfig", &Is<KYRGamingItemConfig>},
    {"KYRDoorItemCore", &Make<KYRDoorItemCore>, "KYRDoorItemConfig", &Is<KYRDoorItemConfig>},
    {"KYRServiceItemCore", &Make<KYRServiceItemCore>, nullptr, &Any},
    {"KYRBoosterItemCore", &Make<KYRBoosterItemCore>, nullptr, &Any},
    {"KYRFridgeItemCore", &Make<KYRFridgeItemCore>, "KYRFridgeItemConfig", &Is<KYRFridgeItemConfig>},
    {"KYRWeaponItemCore", &Make<KYRWeaponItemCore>, "KYRWeaponItemConfig", &Is<KYRWeaponItemConfig>},
    {"KYRRecoveryItemCore", &Make<KYRRecoveryItemCore>, nullptr, &Any},
    {"KYREmptyItemCore", &Make<KYREmptyItemCore>, nullptr, &Any},
};

// Exact, case-sensitive match; the pointer leads into the constant table, so it stays valid.
const Entry* Find(const std::string& name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return &e;
    return nullptr;
}

} // namespace

// An unknown name gives an empty pointer, so check the result before use.
std::shared_ptr<KYRItemCore> KYRItemCoreFactory::Create(const std::string& name) {
    const Entry* e = Find(name);
    return e ? e->make() : nullptr;
}

bool KYRItemCoreFactory::Knows(const std::string& name) {
    return Find(name) != nullptr;
}

// Names come in table order.
std::vector<std::string> KYRItemCoreFactory::Names() {
    std::vector<std::string> out;
    for (const Entry& e : kEntries)
        out.emplace_back(e.name);
    return out;
}

// The empty string has two meanings: the logic takes any record, or the name is unknown. Knows
// tells them apart.
std::string KYRItemCoreFactory::RequiredRecordClass(const std::string& coreName) {
    const Entry* e = Find(coreName);
    return e && e->recordClass ? e->recordClass : "";
}

// An unknown logic name fits nothing. KYREnergyItemCore with a KYREnergyItemConfig gives false,
// since its row tests for KYRGamingItemConfig and the two record classes are only siblings.
bool KYRItemCoreFactory::Fits(const std::string& coreName, const KYRItemConfig& record) {
    const Entry* e = Find(coreName);
    return e && e->fits(record);
}
