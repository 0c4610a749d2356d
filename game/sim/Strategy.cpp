#include "game/sim/Strategy.hpp"

#include <mutex>

#include "game/sim/EconomistStrategy.hpp"
#include "game/sim/GreedyStrategy.hpp"
#include "game/sim/IdleStrategy.hpp"

namespace sim {

namespace {

// Process-wide and written only by Add: strategies are code, not game state, and every match
// makes its own instance.
struct Registry {
    std::mutex mutex;
    std::vector<StrategyRegistry::Entry> entries;

    Registry() {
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
    }
};

Registry& Strategies() {
    static Registry registry;
    return registry;
}

} // namespace

void StrategyRegistry::Add(std::string name, std::string summary, Factory make) {
    Registry& r = Strategies();
    std::lock_guard lock(r.mutex);
    for (Entry& e : r.entries)
        if (e.name == name) {
            e.summary = std::move(summary);
            e.make = std::move(make);
            return;
        }
    r.entries.push_back({std::move(name), std::move(summary), std::move(make)});
}

std::unique_ptr<Strategy> StrategyRegistry::Make(const std::string& name) {
    Registry& r = Strategies();
    Factory make;
    {
        std::lock_guard lock(r.mutex);
        for (const Entry& e : r.entries)
            if (e.name == name) make = e.make;
    }
    return make ? make() : nullptr;
}

bool StrategyRegistry::Has(const std::string& name) {
    Registry& r = Strategies();
    std::lock_guard lock(r.mutex);
    for (const Entry& e : r.entries)
        if (e.name == name) return true;
    return false;
}

std::vector<StrategyRegistry::Entry> StrategyRegistry::List() {
    Registry& r = Strategies();
    std::lock_guard lock(r.mutex);
    return r.entries;
}

} // namespace sim
