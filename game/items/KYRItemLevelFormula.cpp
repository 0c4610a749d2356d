/*
 * Rewrites item records found by name in the registry, so that prices, effect values and texts
 * follow from formulas. Apply handles door, weapon, bed, gaming and stone in that order through
 * ForLevels, then the single records service, fridge1 and booster. Expect checks a record's class
 * before it is written and reports a mismatch through the `ok` flag, which stops the run. Amounts
 * that double with the level go through Scaled, and the texts are built last, from the fields
 * themselves.
 */
#include "game/items/KYRItemLevelFormula.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.hpp"
#include "game/core/Int32Math.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRBoosterItemConfig.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYRFridgeItemConfig.hpp"
#include "game/items/KYRGamingItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRServiceItemConfig.hpp"
#include "game/items/KYRStoneCoinItemConfig.hpp"
#include "game/items/KYRWeaponItemConfig.hpp"

namespace {

using Mode = KYRItemLevelFormula::Mode;

// factor × 2^k, the product in single precision, cut toward zero and saturated.
int32_t Scaled(float factor, int k) {
    // ldexp gives an exact power of two, so one more step in `k` doubles the result: factor 8 with
    // k = 0, 1, 2 gives 8, 16, 32. With k = 28 the product is 2^31, one more than int32 holds, and
    // comes out as 2,147,483,647.
    return kyr::TruncToInt32(std::ldexp(1.0f, k) * factor);
}

// The price shared by doors, weapons and beds from level 5 on.
int32_t LevelledEnergy(int level) {
    // Level 4 costs 0, level 5 costs 16 and level 6 costs 32. Without the test, level 4 would cost
    // 8.
    return level < 5 ? 0 : Scaled(16.0f, level - 5);
}

template <class C> C* Expect(KYRItemConfig* c, const char* expected, bool& ok) {
    // `c` must not be null, because the error path reads its name. A match leaves `ok` untouched,
    // so the caller has to start with it true.
    if (auto* typed = dynamic_cast<C*>(c)) return typed;
    engine::Log::Error(
        "level formulas: item record \"{}\" is a {}, not a {}; the formulas stop here and the remaining "
        "families keep their authored values",
        c->name, c->ClassName(), expected);
    ok = false;
    return nullptr;
}

// Visits family + 1, family + 2, … up to `bound`, stopping at the first missing level or when
// `apply` reports a wrong class.
template <class F>
bool ForLevels(const KYRItemConfigManager& registry, const char* family, int bound, F&& apply) {
    for (int level = 1; level <= bound; ++level) {
        KYRItemConfig* c = registry.GetConfigWithName(family + std::to_string(level));
        // A gap counts as the normal end of the family, not as an error: with door1, door2 and
        // door4 registered, door4 is not visited.
        if (!c) return true;
        if (!apply(c, level)) return false;
    }
    return true;
}

} // namespace

std::string KYRItemLevelFormula::FormatFloat(float v) {
    char buf[32];
    // Seven digits hide the noise of single precision: 0.1f widened to double is slightly above
    // 0.1 but still prints as "0.1". From 10,000,000 up the format switches to an exponent, as in
    // "1e+07".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

// The registry is const, but the records it hands out can be written. There is no rollback: after
// a false result, the records already visited keep their new values.
bool KYRItemLevelFormula::Apply(const KYRItemConfigManager& registry, Mode mode) {
    // The mode affects door health and some of the texts; the prices are the same in both modes.
    const bool second = mode == Mode::Second;
    const std::string produce = second ? "Procuce: " : "Produce: ";

    bool ok = true;
    // The lambda clears `ok` by reference through Expect, and ForLevels then returns false as
    // well, so the assignment agrees with the flag.
    ok = ForLevels(registry, "door", 40, [&](KYRItemConfig* c, int L) {
        auto* door = Expect<KYRDoorItemConfig>(c, "KYRDoorItemConfig", ok);
        if (!door) return false;
        // Level 1 costs 8 and level 5 costs 128; from level 29 on the price stays at the int32
        // limit.
        door->money = Scaled(8.0f, L - 1);
        door->enery = LevelledEnergy(L);
        // The product is rounded to single precision before it is cut: 10·L × 1.4 gives exactly 14·L.
        door->currentHealth =
            static_cast<float>(kyr::TruncToInt32(static_cast<float>(10 * L) * (second ? 3.0f : 1.4f)));
        // At level 3 the first mode cuts 4.2 to 4 and the second gives 6, next to a currentHealth
        // of 42 and 90.
        door->fillHealth = second ? static_cast<float>(2 * L)
                                  : static_cast<float>(kyr::TruncToInt32(static_cast<float>(L) * 1.4f));
        door->displayName = "Door Lv " + std::to_string(L);
        door->description = "Blood Volume: " + FormatFloat(door->currentHealth) + "HP";
        return true;
    });
    if (!ok) return false;

    ok = ForLevels(registry, "weapon", 40, [&](KYRItemConfig* c, int L) {
        auto* weapon = Expect<KYRWeaponItemConfig>(c, "KYRWeaponItemConfig", ok);
        if (!weapon) return false;
        weapon->money = Scaled(8.0f, L - 1);
        weapon->enery = LevelledEnergy(L);
        // The cut drops the half, so the damage is L + 2: 3 at level 1 and 42 at level 40.
        weapon->damage = kyr::TruncToInt32(static_cast<float>(L) + 0.5f + 2.0f);
        weapon->displayName = "Weapon Lv " + std::to_string(L);
        weapon->description = "Attack Power: " + std::to_string(weapon->damage) + "HP";
        return true;
    });
    if (!ok) return false;

    ok = ForLevels(registry, "bed", 30, [&](KYRItemConfig* c, int L) {
        auto* bed = Expect<KYBBedItemConfig>(c, "KYBBedItemConfig", ok);
        if (!bed) return false;
        // The first bed is free, where the formula would give 8; level 2 costs 16.
        bed->money = L == 1 ? 0 : Scaled(8.0f, L - 1);
        bed->enery = LevelledEnergy(L);
        bed->coinPlus = Scaled(1.0f, L);
        bed->displayName = "Bed Lv " + std::to_string(L);
        bed->description = produce + std::to_string(bed->coinPlus) + " coins/second";
        return true;
    });
    if (!ok) return false;

    ok = ForLevels(registry, "gaming", 30, [&](KYRItemConfig* c, int L) {
        auto* gaming = Expect<KYRGamingItemConfig>(c, "KYRGamingItemConfig", ok);
        if (!gaming) return false;
        // The price doubles from 100 and reaches the int32 limit at level 26, while energyPlus
        // grows by 3 a level, from 1 to 88 at level 30.
        gaming->money = Scaled(100.0f, L - 1);
        gaming->enery = 0;
        gaming->energyPlus = 3 * L - 2;
        gaming->displayName = "Energy Machine Lv " + std::to_string(L);
        gaming->description = "Earn Energy: " + std::to_string(gaming->energyPlus) + "/second";
        return true;
    });
    if (!ok) return false;

    ok = ForLevels(registry, "stone", 15, [&](KYRItemConfig* c, int L) {
        auto* stone = Expect<KYRStoneCoinItemConfig>(c, "KYRStoneCoinItemConfig", ok);
        if (!stone) return false;
        stone->money = 0;
        // At level 15 the two amounts are 8,192,000 and 524,288, well inside int32.
        stone->enery = Scaled(500.0f, L - 1);
        stone->coinPlus = Scaled(32.0f, L - 1);
        stone->displayName = "Stone Lv " + std::to_string(L);
        stone->description = produce + std::to_string(stone->coinPlus) + "/second";
        return true;
    });
    if (!ok) return false;

    // A missing single record is skipped without an error, whereas one of another class ends Apply
    // and leaves the records after it as they are.
    if (KYRItemConfig* c = registry.GetConfigWithName("service")) {
        auto* service = Expect<KYRServiceItemConfig>(c, "KYRServiceItemConfig", ok);
        if (!service) return false;
        service->money = 0;
        service->enery = 150;
        service->displayName = "Service ";
        // doorHealthReturn is read, not set, so the text follows the value already in the record:
        // 0.025 gives "2.5%".
        service->description =
            "Effect: Door blood return: " + FormatFloat(service->doorHealthReturn * 100.0f) + "%/second";
    }
    // The fridge family has one level.
    if (KYRItemConfig* c = registry.GetConfigWithName("fridge1")) {
        auto* fridge = Expect<KYRFridgeItemConfig>(c, "KYRFridgeItemConfig", ok);
        if (!fridge) return false;
        fridge->money = 0;
        fridge->enery = 150;
        fridge->displayName = "Fridge ";
        fridge->description = "Effect: Slow the Somnivore's attack speed by " +
                              FormatFloat(fridge->slowAttackSpeed * 100.0f) + "%";
    }
    if (KYRItemConfig* c = registry.GetConfigWithName("booster")) {
        auto* booster = Expect<KYRBoosterItemConfig>(c, "KYRBoosterItemConfig", ok);
        if (!booster) return false;
        booster->money = 0;
        booster->enery = 150;
        booster->displayName = "Booster ";
        booster->description = std::string(second ? "Effect: Increase the weapons's attack speed bu "
                                                  : "Effect: Increase the weapons's attack speed by ") +
                               FormatFloat(booster->weaponAttackSpeed * 100.0f) + "%";
    }
    return true;
}
