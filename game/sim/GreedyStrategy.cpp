/*
 * Makes one move per turn, the first that applies: service a hurt door, shop at an unexplored
 * slot, or let BuyBest choose by the rank given here.
 */
#include "game/sim/GreedyStrategy.hpp"

namespace sim {

double GreedyStrategy::Play(const PlayerView& view, PlayerInput& input) {
    const std::vector<SlotSight>& slots = view.RoomSlots();
    int empties = 0;
    for (const SlotSight& s : slots) {
        if (s.kind == SlotSight::Kind::Item && s.item == "empty") ++empties;
        // A door at 75 of 100 health is below the mark of 80; with no service button the scan goes
        // on.
        if (s.kind == SlotSight::Kind::Door && s.fullHealth > 0 && s.health < s.fullHealth * kServiceBelow)
            if (Control service = view.ServiceButton()) {
                input.Tap(service);
                return 0.1;
            }
    }
    if (const SlotSight* s = Unexplored(slots)) {
        Shop(view, input, *s, {});
        return 0.05;
    }

    auto rank = [&](const SlotSight& slot, const Option& o) {
        const std::string family = Family(o.record);
        if (LeftForRevive(slot)) return -1;
        switch (slot.kind) {
        case SlotSight::Kind::Door:
            return family == "door" ? 0 : -1;
        case SlotSight::Kind::Bed:
            return family == "bed" ? 1 : -1;
        case SlotSight::Kind::Item:
            // With two empties a weapon may not take an empty slot, with three it may; filled
            // slots are not limited.
            if (family == "weapon") return slot.item == "empty" && empties <= kSlotsKeptForEnergy ? -1 : 2;
            if (family == "gaming") return 3;
            return -1;
        }
        return -1;
    };
    return BuyBest(view, input, slots, rank);
}

} // namespace sim
