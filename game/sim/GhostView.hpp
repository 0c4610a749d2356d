#pragma once
// What the player of a simulated second-mode match sees of its ghost and the dormitory: the ghost's
// bars (health, level, coins), where it stands, the sleepers' markers, their doors and beds and
// whether those still stand, the recovery stations, the ghost-look cards, the HUD's buttons and the
// end screens. A ghost strategy decides from this view and acts through PlayerInput; the view
// never changes the game.
//
// Objects are looked up once and then held by Ref; a query made while the match has no such
// object answers "nothing". Valid while the match that made it runs, on that match's thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/ai/PathGridCache.hpp"
#include "game/sim/PlayerView.hpp"

namespace engine {
class Button;
}

class ChoosePlayerPanel;
class GameOverPanel;
class GameWinPanel;
class GhostButtonContainer;
class GhostMovement;
class GhostUpgradePanel;
class GamePlayPanel;
class KYRGhostPlayer;
class KYRItemMono;
class KYRPlayerBot;
class PersonKill;

namespace sim {

// One computer sleeper, as the ghost's player sees it.
struct SleeperSight {
    std::string roomId;
    bool alive = true;         // its marker on the HUD is not crossed out
    bool doorStands = true;    // its door has not been broken
    bool bedStands = true;     // its bed has not been broken
    engine::Vec3 doorAt;       // the door slot's centre
    engine::Vec3 bedAt;        // the bed slot's centre
    engine::Vec2 doorExtent;   // the door slot's box
    int coins = 0, energy = 0; // what its room shows (the simulator's report reads these)
    int items = 0;             // items standing on its item slots (door and bed not counted)
};

// The ghost's bars and place.
struct GhostSight {
    bool present = false;
    engine::Vec3 position;
    float health = 0, fullHealth = 0;
    int level = 0; // 1-based, as the level bar shows it
    float experience = 0;
    int coins = 0;
    float speed = 0;      // world units per second at full deflection
    bool started = false; // the opening hold is over
    int attacksRunning = 0;
    bool recovering = false;
};

// One of the ghost's skill buttons as the HUD shows it.
struct SkillSight {
    Control button;         // tappable once bought (left empty by SkillMarks)
    bool present = false;   // the button exists, whether or not a tap would reach it
    bool ready = false;     // no cooldown dial: a tap uses it for free
    bool adOffered = false; // the dial and the advertisement mark show
};

// One purchase of the ghost's shop while it is open: its button and the price it shows.
struct ShopSight {
    Control button;
    int price = 0;
};

class GhostView {
public:
    GhostView() = default;

    double GameSeconds() const;
    GhostSight Ghost() const;
    std::vector<SleeperSight> Sleepers() const;
    // One of them (markers' order), without its items count unless asked; allocates nothing.
    size_t SleeperCount() const;
    SleeperSight Sleeper(size_t index, bool withItems = false) const;
    std::vector<engine::Vec3> RecoveryStations() const;

    // The ghost-look cards a player can pick now.
    std::vector<Control> GhostCards() const;
    bool HudShown() const;
    bool JoystickShown() const;
    bool WinShown() const;
    bool GameOverShown() const;
    Control ReviveButton() const;
    bool RestartOffered() const;

    // The skills: attack, block, stun (the shop's skills) and awake (the HUD's own). `effect` says
    // whether the ghost shows the skill's effect now (attack, block, awake; stun shows none).
    enum class Skill { Attack, Block, Stun, Awake };
    SkillSight SkillButton(Skill skill) const;
    // The same without locating the button for a tap (cheap: no hit test): `button` stays empty.
    SkillSight SkillMarks(Skill skill) const;
    bool EffectShown(Skill skill) const;

    // The shop: the HUD's upgrade button, and while the shop is open its four purchases (coin
    // rate, attack, block, stun) and its exit.
    Control UpgradeButton() const;
    bool ShopOpen() const;
    ShopSight ShopEntry(int index) const; // 0 coin rate, 1 attack, 2 block, 3 stun
    Control ShopExit() const;

    // Where the match's walking grid lies (the dormitory's own path grid); empty when none.
    PathGridPlacement Grid() const;

private:
    void Resolve() const;
    // The skill's button (null when none) and its marks into `s`.
    const engine::Button* SkillButtonOf(Skill skill, SkillSight& s) const;
    static void Look(const KYRItemMono* slot, bool& stands, engine::Vec3& at, engine::Vec2* extent);

    mutable engine::Ref<KYRGhostPlayer> m_ghost;
    mutable engine::Ref<GhostMovement> m_movement; // the ghost's
    mutable engine::Ref<GamePlayPanel> m_hud;
    mutable engine::Ref<GameOverPanel> m_gameOver;
    mutable engine::Ref<GameWinPanel> m_win;
    mutable engine::Ref<ChoosePlayerPanel> m_choose;
    mutable engine::Ref<engine::GameObject> m_joystick;
    mutable engine::Ref<GhostUpgradePanel> m_shop;
    mutable engine::Ref<GhostButtonContainer> m_skills;
    mutable std::vector<engine::Ref<PersonKill>> m_markers;
    mutable std::vector<engine::Ref<KYRItemMono>> m_stations;
    mutable PathGridPlacement m_grid;
    mutable bool m_resolved = false;
    mutable uint64_t m_completeAt = 0; // the frame in which every reference above was last found
};

} // namespace sim
