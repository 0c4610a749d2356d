/*
 * Keeps a process-wide table of strategy factories and makes a new strategy from it on request.
 * The built-in entries are put in when the table is first used; Add can then extend or replace
 * them. An entry is identified by name and mode together, since "idle" exists in both modes. Each
 * public call takes the table's mutex while it reads or changes the entries.
 */
#include "game/sim/Strategy.hpp"

#include <mutex>

#include "game/sim/EconomistStrategy.hpp"
#include "game/sim/GhostStrategies.hpp"
#include "game/sim/GreedyStrategy.hpp"
#include "game/sim/IdleStrategy.hpp"

namespace sim {

namespace {

// Process-wide and written only by Add: strategies are code, not game state, and every match
// makes its own instance.
struct Registry {
    // Guards entries. The constructor needs no lock, because other threads cannot reach the
    // registry until its initialization is complete.
    std::mutex mutex;
    std::vector<StrategyRegistry::Entry> entries;

    Registry() {
        // Entries without a trailing number take the default mode of Entry; those for the second
        // mode end in 2.
        entries.push_back({"idle", "walks to bed, lies down and never builds",
                           [] { return std::make_unique<IdleStrategy>(); }});
        entries.push_back(
            {"greedy",
             "buys the best affordable upgrade whenever it can: door, bed, turrets, then energy "
             "machines; uses the door service",
             [] { return std::make_unique<GreedyStrategy>(); }});
        entries.push_back({"economist",
                           "one turret, then energy machines and coin stones, then bed, door, booster and "
                           "turrets; takes every rewarded-ad offer",
                           [] { return std::make_unique<EconomistStrategy>(); }});
        entries.push_back({"idle", "picks the free ghost and never moves: the sleepers' plan alone",
                           [] { return std::make_unique<GhostIdleStrategy>(); }, 2});
        entries.push_back(
            {"hunter",
             "walks by path to the nearest living sleeper, breaks its door, kills it in its bed "
             "and moves on; heals at a recovery station when its health is low",
             [] { return std::make_unique<HunterStrategy>(); }, 2});
        entries.push_back({"shopper",
                           "the hunter, plus the upgrade panel (coin rate first, then the attack, block and "
                           "stun skills) and the skill buttons (attack and awake at a door or bed, block and "
                           "stun under fire), with their rewarded uses",
                           [] { return std::make_unique<ShopperStrategy>(); }, 2});
    }
};

// A local static is built on the first call, and the language makes that thread-safe. It also lets
// Add be called while other globals are still being initialized.
Registry& Strategies() {
    static Registry registry;
    return registry;
}

} // namespace

void StrategyRegistry::Add(std::string name, std::string summary, Factory make, int mode) {
    Registry& r = Strategies();
    std::lock_guard lock(r.mutex);
    for (Entry& e : r.entries)
        if (e.name == name && e.mode == mode) {
            // An existing entry is replaced in place, so it keeps its position in List and the
            // pair of name and mode stays unique.
            e.summary = std::move(summary);
            e.make = std::move(make);
            return;
        }
    r.entries.push_back({std::move(name), std::move(summary), std::move(make), mode});
}

std::unique_ptr<Strategy> StrategyRegistry::Make(const std::string& name, int mode) {
    Registry& r = Strategies();
    // The factory is copied under the lock and called after its release. A strategy's constructor
    // may thus use the registry without deadlocking on the mutex, and an Add in the meantime
    // cannot invalidate the copy. An unknown pair leaves it empty and yields null.
    Factory make;
    {
        std::lock_guard lock(r.mutex);
        for (const Entry& e : r.entries)
            if (e.name == name && e.mode == mode) make = e.make;
    }
    return make ? make() : nullptr;
}

bool StrategyRegistry::Has(const std::string& name, int mode) {
    Registry& r = Strategies();
    std::lock_guard lock(r.mutex);
    for (const Entry& e : r.entries)
        if (e.name == name && e.mode == mode) return true;
    return false;
}

// Mode 0 lists the entries of both modes. The result holds copies, so it stays valid when Add
// changes the table later.
std::vector<StrategyRegistry::Entry> StrategyRegistry::List(int mode) {
    Registry& r = Strategies();
    std::lock_guard lock(r.mutex);
    std::vector<Entry> out;
    for (const Entry& e : r.entries)
        if (mode == 0 || e.mode == mode) out.push_back(e);
    return out;
}

} // namespace sim
