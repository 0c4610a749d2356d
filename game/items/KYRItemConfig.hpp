#pragma once
// One level of one room item: prices, hit points, texts, view template and upgrade options.
//
// Records are long-lived and shared: they are loaded once per context (ItemRecordStore), registered
// by name in KYRItemConfigManager, read by slots, menus and bots through plain pointers, and written
// only by the level formulas at the start of a match.
#include <string>
#include <vector>

#include "engine/core/DrawList.hpp"
#include "engine/core/Inspect.hpp"

namespace engine {
struct Template;
}
class KYRPlayer;

class KYRItemConfig {
public:
    KYRItemConfig() = default;
    KYRItemConfig(const KYRItemConfig&) = delete;
    KYRItemConfig& operator=(const KYRItemConfig&) = delete;
    virtual ~KYRItemConfig() = default;

    // The class name as the data files spell it ("KYRDoorItemConfig").
    virtual const char* ClassName() const { return "KYRItemConfig"; }

    std::string name;                         // unique key in the registry ("door3")
    engine::Sprite thumnail;                  // build-menu icon
    std::string displayName = "display name"; // build-menu title
    std::string description = "description";  // build-menu effect line
    std::string ItemCoreName = "KYRItemCore"; // logic class a slot creates for this record
    float shield = 0;                         // not read by the game
    float health = 0;                         // hit points an item starts with (doors: currentHealth)
    float attack = 0;                         // not read by the game
    bool isObstacle = true;                   // blocks the ghost's way; a walking ghost attacks it
    bool canBeSell = true;                    // the build menu offers to remove it
    // The view's template, by the name it is registered under in the context's TemplateRegistry.
    // Views are registered independently of the records, so the name is looked up on every use.
    std::string viewTemplate;
    std::string nextItemName;               // first build/upgrade option; empty for none
    int money = 0;                          // coin price of switching a slot to this record
    int userLevel = 0;                      // not read by the game
    int enery = 0;                          // energy price of switching a slot to this record
    std::vector<std::string> nextItemNames; // further options, in menu order

    // The registered view template, or nullptr (a warning is logged once per record).
    const engine::Template* ViewTemplate() const;

    // Charges the price of this record to `player` unless `isAds` (a free build paid by an
    // advertisement, or a revive). Does not check affordability; callers check first.
    virtual void PlayerUpgrade(KYRPlayer& player, bool isAds);
    // Whether a slot holding this record has an affordable option (nextItemName first, then
    // nextItemNames in order; a name without a record counts as unaffordable).
    virtual bool CanUpgrade(const KYRPlayer& player) const;
    // Whether `player` can pay for this record (both comparisons inclusive).
    bool CanBeUpgrade(const KYRPlayer& player) const;

    virtual void Inspect(engine::Inspector& in);

private:
    mutable bool m_warnedMissingView = false;
};
