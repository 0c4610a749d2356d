#include "game/sim/EconomistStrategy.hpp"

#include <algorithm>

namespace sim {

double EconomistStrategy::Play(const PlayerView& view, PlayerInput& input) {
    const double now = view.Seconds();
    const std::vector<SlotSight>& slots = view.RoomSlots();
    int weapons = 0, machines = 0, stones = 0, boosters = 0, empties = 0;
    for (const SlotSight& s : slots) {
        if (s.kind == SlotSight::Kind::Item && s.item == "empty") ++empties;
        if (s.kind == SlotSight::Kind::Door && s.fullHealth > 0 && s.health < s.fullHealth * 0.8f)
            if (Control service = view.ServiceButton()) {
                input.Tap(service);
                return 0.1;
            }
        const std::string family = Family(s.item);
        weapons += family == "weapon";
        machines += family == "gaming";
        stones += family == "stone";
        boosters += family == "booster";
    }
    // Rewarded ads only while no ghost is on its way: the game-over screen offers its revive only
    // when an ad is ready as it opens, and one being watched is not.
    const bool adsNow = !GhostAttacking();
    if (adsNow && !view.DoublerRunning() && now - m_lastDoubler > kGiftEvery)
        if (Control doubler = view.DoublerButton()) {
            m_lastDoubler = now;
            input.Tap(doubler);
            return 0.5;
        }
    if (adsNow && now - m_lastGift > kGiftEvery)
        if (Control gift = view.CoinGiftButton()) {
            m_lastGift = now;
            input.Tap(gift);
            return 0.5;
        }
    if (const SlotSight* s = Unexplored(slots)) {
        Shop(view, input, *s, {});
        return 0.05;
    }

    // Empty slots kept for the economy still to come (machines, stones, the booster): more turrets
    // go only on the others, or a cheap turret would take every slot before a stone is affordable.
    const int kept =
        std::max(0, kEnergyMachines - machines) + std::max(0, kCoinStones - stones) + (boosters == 0 ? 1 : 0);
    auto rank = [&](const SlotSight& slot, const Option& o) {
        const std::string family = Family(o.record);
        const bool onEmpty = slot.item == "empty";
        if (LeftForRevive(slot)) return -1;
        switch (slot.kind) {
        case SlotSight::Kind::Door:
            return family == "door" ? 4 : -1;
        case SlotSight::Kind::Bed:
            return family == "bed" ? 3 : -1;
        case SlotSight::Kind::Item:
            if (family == "weapon" && weapons == 0) return 0;
            if (family == "gaming" && (!onEmpty || machines < kEnergyMachines)) return 1;
            if (family == "stone" && (!onEmpty || stones < kCoinStones)) return 2;
            if (family == "booster" && boosters == 0) return 4;
            if (family == "weapon") return onEmpty && empties <= kept ? -1 : 5;
            return -1;
        }
        return -1;
    };
    return BuyBest(view, input, slots, rank);
}

} // namespace sim
