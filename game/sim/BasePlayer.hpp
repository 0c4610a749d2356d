#pragma once
// What every built-in strategy does as a player would before and around its own play: pick the
// free character, walk the sleeper to the room's door with the joystick, open the door through its
// pop-up, walk on to the bed and lie down through the lie-down pop-up, and tap the revive button
// whenever the game-over screen offers it. Subclasses decide the rest in Play, which runs once the
// sleeper is in bed (or has given up walking) and no end screen is up.
//
// It also keeps what the build menu has shown: for every item record seen on a slot, the options
// the menu listed for it, with their prices. A subclass that wants to build asks Shop(slot,
// record): the player taps the slot's item, waits for the menu, and taps that option's entry (or
// closes the menu when the entry is gone or cannot be paid).
//
// The pauses between its looks at the game vary with the match's seed (a player's reaction time),
// so that different seeds play different matches.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/sim/Strategy.hpp"

namespace sim {

class BasePlayer : public Strategy {
public:
    double Think(const PlayerView& view, PlayerInput& input) final;

protected:
    // One option of an item's build menu, as last seen.
    struct Option {
        std::string record;
        MenuEntry::Kind kind = MenuEntry::Kind::Build;
        int coins = 0;
        int energy = 0;
    };

    // The sleeper lies in bed (or gave up walking) and nothing covers the game. Returns the seconds
    // until the next call.
    virtual double Play(const PlayerView& view, PlayerInput& input) = 0;
    // Whether to take the menu's free entry (a rewarded ad) instead of paying, when it has one for
    // the option being bought.
    virtual bool TakesFreeBuilds() const { return false; }

    // The ghost is on its way: from the "coming" notice until the wave's outcome shows (a notice
    // again, or the game-over screen).
    bool GhostAttacking() const { return m_attacking; }

    // The options the menu showed for `record`, or nothing when no menu of it was seen yet.
    const std::vector<Option>* KnownOptions(const std::string& record) const;
    // Starts a purchase of `record` on slot `slotPath` (learns the menu first when `record` is
    // empty). False when a purchase is already under way or the slot cannot be tapped now.
    bool Shop(const PlayerView& view, PlayerInput& input, const SlotSight& slot, const std::string& record);
    bool Shopping() const { return m_shop.active; }
    static bool Affords(int coins, int energy, const Option& option) {
        return coins >= option.coins && energy >= option.energy;
    }

    // "weapon12" -> "weapon" and 12; single records ("service", "booster") have level 0.
    static std::string Family(const std::string& record);
    static int Level(const std::string& record);

    // A purchase worth making: `record` on slot `slot` (an index into the slots given).
    struct Wish {
        size_t slot = 0;
        std::string record;
        int rank = 0;
        int coins = 0;
        int energy = 0;
    };
    // Lower ranks are better; a negative rank means "not wanted".
    using RankFn = std::function<int(const SlotSight& slot, const Option& option)>;
    // Of every known option on every slot in view, the best affordable one by `rank` (lowest rank,
    // then cheapest, then the first slot).
    std::optional<Wish> BestPurchase(const std::vector<SlotSight>& slots, int coins, int energy,
                                     const RankFn& rank) const;
    // The first slot in view whose item's menu has not been seen yet, or nullptr.
    const SlotSight* Unexplored(const std::vector<SlotSight>& slots) const;
    // Starts the best purchase by `rank` (BestPurchase over the player's coins and energy); the
    // seconds until the next look: soon after a purchase began, else `idle`.
    double BuyBest(const PlayerView& view, PlayerInput& input, const std::vector<SlotSight>& slots,
                   const RankFn& rank, double idle = 0.5);
    // A door or bed slot the ghost emptied in the attack under way: left for the revive, which
    // restores only an empty slot (a new level-1 item there would lose the old level for good).
    bool LeftForRevive(const SlotSight& slot) const {
        return slot.kind != SlotSight::Kind::Item && slot.item == "empty" && GhostAttacking();
    }

private:
    enum class Stage { Choose, ToDoor, ThroughDoor, ToBed, InBed, GaveUp };

    double Decide(const PlayerView& view, PlayerInput& input);
    double Walk(const PlayerView& view, PlayerInput& input);
    double ContinueShopping(const PlayerView& view, PlayerInput& input);
    void Learn(const std::string& record, const std::vector<MenuEntry>& entries);

    void FollowNotices(const PlayerView& view);

    Stage m_stage = Stage::Choose;
    bool m_attacking = false;
    bool m_noticeShown = false;
    double m_walkStarted = -1;
    double m_doorTappedAt = -1;
    engine::Vec3 m_lastPosition;
    double m_lastMoveAt = 0;

    struct Purchase {
        bool active = false;
        std::string slotPath;
        std::string item;   // the record standing on the slot when the purchase began
        std::string record; // what to buy; empty: only look at the menu
        double startedAt = 0;
        bool menuSeen = false;
        bool closing = false; // the close button was tapped; the menu hides
        double closedAt = 0;
        int scrolls = 0;
    } m_shop;

    // item record -> its menu's options (looked up for every slot on every turn; never iterated)
    std::unordered_map<std::string, std::vector<Option>> m_catalog;
};

} // namespace sim
