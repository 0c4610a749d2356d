#pragma once
// Second-mode strategies: players of the ghost.
//
// GhostPlayerBase does what every ghost player does around its own play: picks the free ghost look,
// waits out the opening hold, taps the revive whenever the game-over screen offers it, and stops
// once the win screen shows. It also walks: WalkTo plans a path over the match's own walking grid
// (the dormitory's path grid, with the project's path finder; walls and standing obstacles block,
// the target's own cell is reached even when blocked, so a door or a bed is a target) and then
// steers the joystick along it, one axis at a time, and on into the target, so that the ghost
// pushes against a door or a bed and attacks it.
//
// HunterStrategy: the nearest living sleeper's door, then its bed (the touch kills the sleeper),
// then the bed until it breaks, then the next sleeper; to the nearest recovery station when its
// health falls below a third, until it is nearly full again.
// GhostIdleStrategy: never moves.
#include <cstdint>
#include <vector>

#include "game/ai/GridAStarSearch.hpp"
#include "game/ai/PathGridCache.hpp"
#include "game/sim/GhostView.hpp"
#include "game/sim/Strategy.hpp"

namespace sim {

class GhostPlayerBase : public Strategy {
public:
    double Think(const PlayerView& view, PlayerInput& input) final;

protected:
    // The ghost may move (the match runs, no screen covers it). Seconds until the next call.
    virtual double Play(const GhostView& view, PlayerInput& input) = 0;
    // The game-over screen shows: the ghost will be back at its start.
    virtual void Restart() {}

    // Heads for `target` (a world point): plans when the target changed or the ghost got stuck,
    // then steers. With `push` the ghost goes on pushing into the target at full deflection once
    // the path's end is reached (a door, a bed); else it stops on it. Returns whether the path's
    // last leg is under way.
    bool WalkTo(const GhostView& view, PlayerInput& input, engine::Vec3 target, bool push);
    // Releases the joystick and forgets the path; ForgetPath only forgets (the caller steers).
    void Stop(PlayerInput& input);
    void ForgetPath();

private:
    bool Plan(const GhostView& view, engine::Vec3 from, engine::Vec3 to);

    PathGridCache m_grid;
    GridAStarSearch m_search;
    std::vector<uint8_t> m_seen; // reachability flood of the latest plan
    std::vector<int32_t> m_queue;
    std::vector<engine::Vec3> m_path; // corners of the planned path, then the target
    size_t m_next = 0;
    engine::Vec3 m_target{1e9f, 1e9f, 0};
    engine::Vec3 m_lastPos;
    double m_stillSince = -1;
};

class GhostIdleStrategy : public GhostPlayerBase {
protected:
    double Play(const GhostView& view, PlayerInput& input) override;
};

class HunterStrategy : public GhostPlayerBase {
protected:
    double Play(const GhostView& view, PlayerInput& input) override;
    void Restart() override;
    // The ghost pushes into its prey's door or bed now (set by Play).
    bool Attacking() const { return m_attacking; }

    // Health share below which the hunter heals, and the share at which it goes back to hunting.
    static constexpr float kRetreatShare = 0.34f;
    static constexpr float kHealedShare = 0.95f;
    // In front of a door: this far into the corridor, lined up with it within kAligned; inside
    // its room once this far past it.
    static constexpr float kFrontOffset = 0.9f;
    static constexpr float kAligned = 0.06f;
    static constexpr float kInside = 0.45f;

private:
    const std::vector<engine::Vec3>& Stations(const GhostView& view);
    // Starts the way back out of the room it entered, through the door it came in by.
    void LeaveRoom();
    // While leaving: pushes out through that door and says so, until the ghost stands in front of it.
    bool SteppingOut(const GhostSight& ghost, PlayerInput& input);

    std::vector<engine::Vec3> m_stations;
    int m_prey = -1; // index of the sleeper hunted now
    double m_bedSince = -1;
    bool m_healing = false;
    bool m_attacking = false;
    bool m_entered = false; // the ghost went through the prey's door
    bool m_exiting = false; // on its way back out of the room of the prey before
    engine::Vec3 m_exitDoor;
    engine::Vec3 m_doorAt; // the prey's door, and the side its room lies on (+1 above)
    float m_side = 1;
    float m_exitSide = 1;
    bool m_jiggle = false;
};

// The hunter, plus the shop and the skills: it opens the upgrade panel whenever its coins cover the
// next purchase it wants (the coin rate first, up to kCoinBuys times, then the attack, block and
// stun skills, the first in that order it can pay), and uses the skills: attack and awake while it
// attacks a door or a bed, block and stun while it is under fire (its health fell in the last
// second); when a used skill's button offers a rewarded use, it takes it in the same situations.
class ShopperStrategy : public HunterStrategy {
protected:
    double Play(const GhostView& view, PlayerInput& input) override;

    static constexpr int kCoinBuys = 4;
    static constexpr float kNoTapShare = 0.25f; // no skill tapped below this share of full health

private:
    double Shop(const GhostView& view, PlayerInput& input);
    bool UseSkill(const GhostView& view, PlayerInput& input, GhostView::Skill skill);

    int m_coinBuys = 0;
    int m_wanted = 0;       // price of the cheapest purchase wanted, as last seen (0: unknown)
    double m_nextShop = 0;  // game seconds
    double m_hurtAt = -1e9; // game seconds of the last fall in health
    float m_lastHealth = -1;
    double m_nextSkillTap[4] = {0, 0, 0, 0};
};

} // namespace sim
