#include "game/sim/GhostStrategies.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"

namespace sim {

namespace {

// What blocks a walk: walls, and slots holding an obstacle.
const std::vector<std::string>& WalkTags() {
    static const std::vector<std::string> tags{"Wall", "Building"};
    return tags;
}

constexpr float kReached = 0.04f;     // a corner within this distance (both axes) is reached
constexpr double kStuckSeconds = 1.5; // not moving this long away from the path's end: plan again

float Manhattan(engine::Vec3 a, engine::Vec3 b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

} // namespace

double GhostPlayerBase::Think(const PlayerView& player, PlayerInput& input) {
    const GhostView& view = player.Ghost();
    // Nothing can be tapped under a full-screen advertisement.
    if (player.AdOnScreen()) return 0.25;
    if (view.WinShown()) {
        Stop(input);
        return 1.0;
    }
    if (view.GameOverShown()) {
        Stop(input);
        Restart();
        if (Control revive = view.ReviveButton())
            input.Tap(revive);
        else if (Control exit = view.ShopExit())
            input.Tap(exit); // the shop lies over the screen

        return Random(0.3, 0.8);
    }
    std::vector<Control> cards = view.GhostCards();
    if (!cards.empty()) {
        input.Tap(cards.front());
        return Random(0.4, 1.0);
    }
    const GhostSight ghost = view.Ghost();
    if (!ghost.present || !ghost.started || !view.JoystickShown()) return 0.25;
    return Play(view, input);
}

void GhostPlayerBase::Stop(PlayerInput& input) {
    input.ReleaseJoystick();
    ForgetPath();
}

void GhostPlayerBase::ForgetPath() {
    m_target = {1e9f, 1e9f, 0};
    m_path.clear();
}

bool GhostPlayerBase::Plan(const GhostView& view, engine::Vec3 from, engine::Vec3 to) {
    m_path.clear();
    m_next = 0;
    const PathGridPlacement grid = view.Grid();
    if (grid.maxX <= 0 || grid.maxY <= 0) return false;
    const std::vector<uint8_t>& passable = m_grid.Update(grid, WalkTags());
    int sx, sy, ex, ey;
    if (!KYRGridAStarFinding::CellIndex(from.x, grid.origin.x, grid.step, grid.maxX, sx) ||
        !KYRGridAStarFinding::CellIndex(from.y, grid.origin.y, grid.step, grid.maxY, sy) ||
        !KYRGridAStarFinding::CellIndex(to.x, grid.origin.x, grid.step, grid.maxX, ex) ||
        !KYRGridAStarFinding::CellIndex(to.y, grid.origin.y, grid.step, grid.maxY, ey))
        return false;
    // The target's own cell may lie inside a door or a bed, with blocked cells all around it: walk
    // to the cell reachable from the ghost that lies nearest the target, then push on into it.
    const int height = grid.maxY + 2;
    const int32_t start = GridAStarSearch::PaddedIndex(sx, sy, grid.maxY);
    m_seen.assign(passable.size(), 0);
    m_queue.clear();
    m_queue.push_back(start);
    m_seen[static_cast<size_t>(start)] = 1;
    int32_t best = start;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t head = 0; head < m_queue.size(); ++head) {
        const int32_t cell = m_queue[head];
        const float cx = grid.origin.x + grid.step * static_cast<float>(cell / height - 1);
        const float cy = grid.origin.y + grid.step * static_cast<float>(cell % height - 1);
        const float d = std::fabs(cx - to.x) + std::fabs(cy - to.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = cell;
        }
        for (int32_t offset : {height, 1, -1, -height}) {
            const int32_t nb = cell + offset;
            if (passable[static_cast<size_t>(nb)] && !m_seen[static_cast<size_t>(nb)]) {
                m_seen[static_cast<size_t>(nb)] = 1;
                m_queue.push_back(nb);
            }
        }
    }
    ex = best / height - 1;
    ey = best % height - 1;
    if (!m_search.Run(passable.data(), grid.maxX, grid.maxY, sx, sy, ex, ey)) return false;
    auto centre = [&](int32_t padded) {
        const int x = padded / height - 1, y = padded % height - 1;
        return engine::Vec3{grid.origin.x + grid.step * static_cast<float>(x),
                            grid.origin.y + grid.step * static_cast<float>(y), 0};
    };
    const std::vector<int32_t>& cells = m_search.PathCells();
    // Keep the corners only: the joystick moves one axis at a time between them. The first cell is
    // the ghost's own.
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        const engine::Vec3 prev = centre(cells[i - 1]), here = centre(cells[i]), next = centre(cells[i + 1]);
        const bool straight =
            (prev.x == here.x && here.x == next.x) || (prev.y == here.y && here.y == next.y);
        if (!straight) m_path.push_back(here);
    }
    if (cells.size() > 1) m_path.push_back(centre(cells.back()));
    m_path.push_back(to);
    return true;
}

bool GhostPlayerBase::WalkTo(const GhostView& view, PlayerInput& input, engine::Vec3 target, bool push) {
    const GhostSight ghost = view.Ghost();
    const double now = view.GameSeconds();
    const bool atEnd = !m_path.empty() && m_next + 1 >= m_path.size();
    bool moved = Manhattan(ghost.position, m_lastPos) > 1e-4f;
    m_lastPos = ghost.position;
    if (moved || ghost.attacksRunning > 0 || ghost.recovering)
        m_stillSince = now;
    else if (m_stillSince < 0)
        m_stillSince = now;
    const bool stuck = !atEnd && now - m_stillSince > kStuckSeconds;
    if (Manhattan(target, m_target) > 1e-3f || m_path.empty() || stuck) {
        m_target = target;
        m_stillSince = now;
        if (!Plan(view, ghost.position, target)) m_path.assign(1, target);
    }
    // Corners reached in this step.
    while (m_next + 1 < m_path.size() && std::fabs(m_path[m_next].x - ghost.position.x) <= kReached &&
           std::fabs(m_path[m_next].y - ghost.position.y) <= kReached)
        ++m_next;
    const engine::Vec3 to = m_path[m_next];
    const float dx = to.x - ghost.position.x, dy = to.y - ghost.position.y;
    // Slow down on the last stretch so that a corner is met, not passed.
    const float stepLength = std::max(1e-3f, ghost.speed * engine::Time::FixedDeltaTime());
    auto deflection = [&](float d) {
        const float v = std::clamp(d / stepLength, -1.0f, 1.0f);
        return std::fabs(v) < 0.05f ? (d < 0 ? -0.05f : 0.05f) : v;
    };
    const bool last = m_next + 1 >= m_path.size();
    if (last && push) {
        // Into the target: full deflection along the axis it lies on.
        if (std::fabs(dx) > std::fabs(dy))
            input.Joystick({dx < 0 ? -1.0f : 1.0f, 0});
        else
            input.Joystick({0, dy < 0 ? -1.0f : 1.0f});
    } else if (std::fabs(dx) > kReached) {
        input.Joystick({deflection(dx), 0});
    } else {
        input.Joystick({0, deflection(dy)});
    }
    return last;
}

const std::vector<engine::Vec3>& HunterStrategy::Stations(const GhostView& view) {
    // The stations stand still: looked at once.
    if (m_stations.empty()) m_stations = view.RecoveryStations();
    return m_stations;
}

void HunterStrategy::Restart() {
    // Back at the start after a death: nothing of the walk under way holds.
    m_entered = false;
    m_exiting = false;
    m_healing = false;
}

void HunterStrategy::LeaveRoom() {
    m_entered = false;
    m_exiting = true;
    m_exitDoor = m_doorAt;
    m_exitSide = m_side;
}

bool HunterStrategy::SteppingOut(const GhostSight& ghost, PlayerInput& input) {
    if (!m_exiting) return false;
    if (m_exitSide * (ghost.position.y - m_exitDoor.y) > -kFrontOffset) {
        ForgetPath();
        input.Joystick({0, -m_exitSide});
        return true;
    }
    m_exiting = false;
    return false;
}

double GhostIdleStrategy::Play(const GhostView&, PlayerInput& input) {
    input.ReleaseJoystick();
    return 1.0;
}

double HunterStrategy::Play(const GhostView& view, PlayerInput& input) {
    m_attacking = false;
    const GhostSight ghost = view.Ghost();
    const std::vector<engine::Vec3>& stations = Stations(view);
    if (!stations.empty() && ghost.fullHealth > 0) {
        if (ghost.health < kRetreatShare * ghost.fullHealth) m_healing = true;
        if (ghost.health >= kHealedShare * ghost.fullHealth) m_healing = false;
    } else {
        m_healing = false;
    }
    if (m_healing && m_entered) LeaveRoom(); // out of the room first, the way it came in
    if (SteppingOut(ghost, input)) return 0;
    if (m_healing) {
        engine::Vec3 nearest = stations.front();
        for (const engine::Vec3& s : stations)
            if (Manhattan(s, ghost.position) < Manhattan(nearest, ghost.position)) nearest = s;
        if (Manhattan(nearest, ghost.position) > 0.6f || ghost.recovering) {
            if (Manhattan(nearest, ghost.position) > 0.6f) {
                WalkTo(view, input, nearest, false);
                return 0;
            }
            input.ReleaseJoystick();
            return 0.25;
        }
        // Beside the station: a nudge makes the contact that starts a recovery.
        m_jiggle = !m_jiggle;
        ForgetPath();
        input.Joystick({0, m_jiggle ? 0.05f : -0.05f});
        return 0.1;
    }

    // The prey: kept while it lives or its bed stands under the kill; else the nearest living one.
    SleeperSight prey;
    if (m_prey >= 0) prey = view.Sleeper(static_cast<size_t>(m_prey));
    const bool preyDone =
        m_prey < 0 ||
        (!prey.alive && (!prey.bedStands || (m_bedSince >= 0 && view.GameSeconds() - m_bedSince > 30)));
    if (preyDone) {
        if (m_entered) LeaveRoom(); // out the way it came in, before heading anywhere else
        m_prey = -1;
        m_bedSince = -1;
        m_entered = false;
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < view.SleeperCount(); ++i) {
            SleeperSight s = view.Sleeper(i);
            if (!s.alive) continue;
            const float d = Manhattan(s.doorStands ? s.doorAt : s.bedAt, ghost.position);
            if (d < best) {
                best = d;
                m_prey = static_cast<int>(i);
                prey = s;
            }
        }
        if (m_prey < 0) {
            input.ReleaseJoystick();
            return 0.5;
        }
    }
    if (SteppingOut(ghost, input)) return 0;
    // Through the door, straight: to the corridor in front of it, then up (or down) into it, and,
    // once it is broken, on into the room.
    const float side = prey.bedAt.y > prey.doorAt.y ? 1.0f : -1.0f;
    m_doorAt = prey.doorAt;
    m_side = side;
    // Inside once it went through this door (a ghost in the room next door is not).
    if (!prey.doorStands && std::fabs(ghost.position.x - prey.doorAt.x) < kAligned * 2 &&
        side * (ghost.position.y - prey.doorAt.y) > kInside)
        m_entered = true;
    if (!m_entered) {
        const engine::Vec3 front{prey.doorAt.x, prey.doorAt.y - side * kFrontOffset, 0};
        if (std::fabs(ghost.position.x - front.x) > kAligned) {
            WalkTo(view, input, front, false);
            return 0;
        }
        ForgetPath();
        input.Joystick({0, side});
        m_attacking = prey.doorStands;
        return 0;
    }
    if (!prey.alive && m_bedSince < 0) m_bedSince = view.GameSeconds();
    if (std::fabs(prey.bedAt.x - prey.doorAt.x) < kAligned * 4) {
        // The bed straight ahead of the door: straight on into it.
        ForgetPath();
        input.Joystick({0, side});
        m_attacking = prey.bedStands;
        return 0;
    }
    WalkTo(view, input, prey.bedAt, true);
    return 0;
}

double ShopperStrategy::Play(const GhostView& view, PlayerInput& input) {
    if (view.ShopOpen()) return Shop(view, input);
    const GhostSight ghost = view.Ghost();
    const double now = view.GameSeconds();
    if (m_lastHealth >= 0 && ghost.health < m_lastHealth) m_hurtAt = now;
    m_lastHealth = ghost.health;

    if (now >= m_nextShop && ghost.coins >= m_wanted)
        if (Control upgrade = view.UpgradeButton())
            if (input.Tap(upgrade)) {
                input.ReleaseJoystick();
                m_nextShop = now + Random(6, 10);
                return Random(0.3, 0.6);
            }

    const double wait = HunterStrategy::Play(view, input);
    const bool underFire = now - m_hurtAt < 1.0;
    using Skill = GhostView::Skill;
    if (Attacking()) {
        if (UseSkill(view, input, Skill::Attack) || UseSkill(view, input, Skill::Awake)) return wait;
    }
    if (underFire) {
        if (UseSkill(view, input, Skill::Block) || UseSkill(view, input, Skill::Stun)) return wait;
    }
    return wait;
}

bool ShopperStrategy::UseSkill(const GhostView& view, PlayerInput& input, GhostView::Skill skill) {
    const double now = view.GameSeconds();
    double& next = m_nextSkillTap[static_cast<int>(skill)];
    if (now < next || input.Busy()) return false;
    // The marks first: locating the button for a tap is a hit test, made only for a tap it takes.
    const SkillSight marks = view.SkillMarks(skill);
    if (!marks.present) return false;
    // Free, or a rewarded use once the effect is over (stun shows no effect: its ad mark is enough).
    // Not a rewarded use below half health: the game-over screen offers a revive only while a
    // rewarded advertisement is ready, and one just watched may not be yet.
    const GhostSight ghost = view.Ghost();
    // Nor any tap near death: a tap takes two frames, and one meant for a skill button that lands
    // on the game-over screen's Back button gives the revive up.
    if (ghost.health < kNoTapShare * ghost.fullHealth) return false;
    // A rewarded use only well away from fire: while its advertisement shows the match runs on and
    // the ghost stands still, and a death then finds no rewarded advertisement ready for the revive.
    const bool healthy = ghost.health >= 0.7f * ghost.fullHealth && now - m_hurtAt > 3.0;
    const bool take = marks.ready || (healthy && marks.adOffered && !view.EffectShown(skill));
    if (!take) return false;
    const SkillSight s = view.SkillButton(skill);
    if (!s.button || !input.Tap(s.button)) return false;
    next = now + Random(2, 4);
    return true;
}

double ShopperStrategy::Shop(const GhostView& view, PlayerInput& input) {
    input.ReleaseJoystick();
    ForgetPath();
    const int coins = view.Ghost().coins;
    const int order[] = {0, 1, 2, 3};
    int cheapest = 0;
    for (int entry : order) {
        if (entry == 0 && m_coinBuys >= kCoinBuys) continue;
        const ShopSight s = view.ShopEntry(entry);
        if (!s.button || s.price <= 0) continue;
        if (s.price <= coins) {
            if (!input.Tap(s.button)) return 0.1;
            if (entry == 0) ++m_coinBuys;
            return Random(0.3, 0.6);
        }
        if (cheapest == 0 || s.price < cheapest) cheapest = s.price;
        // The coin rate comes first: nothing else while it is wanted and cannot be paid.
        if (entry == 0) break;
    }
    m_wanted = cheapest;
    if (Control exit = view.ShopExit()) input.Tap(exit);
    return Random(0.6, 1.0);
}

} // namespace sim
