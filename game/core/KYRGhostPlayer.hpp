#pragma once
// The ghost the user plays in the second mode: a KYRPlayer registered under "-1".
//
// - Gains: once the opening hold is over (isStarting), every `remainingTime` seconds of fixed steps
//   it earns its level's coins (doubled by the income doubler), a tenth of its full health (up to
//   full) and half its level's experience, which may raise its level.
// - Attack cooldown: `currentAttackRemainTime` runs down over fixed steps after the hold and, at 0
//   or below, is set back to `remainingAttackTime`: in that one fixed step the movement may start an
//   attack on a door or a bed.
// - Attack routine (AttachBuilding): hit after hit on one item, two blows of `damage` per hit; each
//   hit earns coins, door hits also experience; a broken item's target goes to the layer "Default"
//   (a door's after a full-screen ad too).
// - Recovery routine (AttachRecovery): near a recovery station it heals a tenth of its full health
//   (without a bound) and gains half its level's experience per beat. At most one runs per station.
// - Death: health at 0 or below puts it back at full health at `defaultPos` and ends the match as
//   lost through the mode's controller (the match itself runs on under the game-over screen).
//
// The attack and recovery routines are handed to the caller (the ghost's movement), which runs them
// on its own component. Times are scaled game time.
#include <string>
#include <vector>

#include "engine/core/DrawList.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/core/KYRPlayer.hpp"

namespace engine {
class Animator;
class GameObject;
class Transform;
struct Template;
} // namespace engine
class GhostLevelSliderParent;
class HealthSliderParent;
class KYRItemMono;
class KYRItemMonoLayer;

class KYRGhostPlayer : public KYRPlayer {
public:
    ENGINE_COMPONENT(KYRGhostPlayer, KYRPlayer)

    // Maximum 2D distance (world units) from the target at which a hit still earns and the attack
    // goes on, and at which a recovery beat still heals.
    static constexpr float kAttackReach = 1;
    static constexpr float kRecoveryReach = 3;

    std::vector<engine::Ref<engine::Animator>> animators;     // one per look: "walk" and "attack"
    int ghostIndex = 0;                                       // the chosen look
    float speed = 6;                                          // overwritten by the level
    float remainingTime = 1;                                  // seconds: the gain period (scene)
    float remainingAttackTime = 1;                            // seconds: the attack cooldown period
    float fullhealth = 1;                                     // full health of the current level
    engine::Ref<HealthSliderParent> healthSlider;             // the bar over the ghost
    engine::Ref<GhostLevelSliderParent> levelSlider;          // experience bar with the level number
    const engine::Template* coinFloatingTextParent = nullptr; // the floating coin text (pooled)
    engine::Ref<engine::GameObject> awakeEffect;              // shown while the awake skill is on
    engine::Ref<engine::GameObject> attackEffect;             // shown while the attack skill is on
    engine::Ref<engine::GameObject> shieldEffect;             // shown while the shield skill is on
    engine::Sprite coinSprite;                                // shown in the floating text
    int currentLevel = 0;                                     // level index, 0 to 24
    float currentExp = 0;                                     // experience gathered in this level
    float currentRemainTime = 1;                              // seconds until the next gain
    float currentAttackRemainTime = 1;                        // attack cooldown left
    engine::Vec3 defaultPos;                                  // start position, set by the level keeper
    bool isStarting = false;                                  // false while the opening hold lasts

    // Registers the player, then has the pool make ahead of use the coin texts that the periodic
    // gain keeps up at once (none when the run is unwatched: no coin text is shown then).
    void Start() override;
    // Each fixed step after the hold: the gain timer, then the attack cooldown.
    void FixedUpdate() override;
    // Each frame: the health bar follows the health.
    void Update() override;

    // Takes `damage`. At 0 or below: full health, the controller's GameOver(), back to defaultPos.
    void BeAttached(float damage) override;

    void AutoPlusCoin();
    void AutoPlusHealth();
    void AutoPlusExp();
    void PlusCoinWhenAttack();
    // The experience bar shows the level number, the level's need and the experience gathered.
    void ShowExp();

    // The attack routine on layer `layer` of slot `slot`, whose object `_target` is what the ghost
    // must stay near. `autoFindPath` is not used. Ends at once when the slot is gone.
    engine::Routine AttachBuilding(engine::Ref<engine::Transform> _target, engine::Ref<KYRItemMono> slot,
                                   KYRItemMonoLayer* layer, bool autoFindPath);
    // The recovery routine at station `slot` (layer `layer`), the same way.
    engine::Routine AttachRecovery(engine::Ref<engine::Transform> _target, engine::Ref<KYRItemMono> slot,
                                   KYRItemMonoLayer* layer, bool autoFindPath);
    // Whether a recovery routine at `slot` is running now.
    bool IsRecovering(const KYRItemMono* slot) const;
    // How many attack routines are running now.
    int AttacksRunning() const { return m_attacksRunning; }

    // Skill switches. Every call writes the values again (callers call them every frame while a
    // skill state lasts).
    // Awake: effect; ghostAttackSpeed and remainingAttackTime 0.5 (on) or 1 (off); damage the
    // level's times 1.2 (on) or the level's (off).
    void GhostAwakeEnableState(bool isActive);
    // Attack: effect; ghostAttackSpeed and remainingAttackTime 0.5 (on) or 1 (off).
    void GhostAttackEnableState(bool isActive);
    // Shield: effect; bullets do not hurt while on.
    void GhostShieldEnableState(bool isActive);
    // Stun: turrets hold fire while on.
    void GhostStunsEnableState(bool isActive);

    void Inspect(engine::Inspector& in) override;

private:
    // A pooled floating "+amount" over the ghost for 1 second (left out when the run is unwatched),
    // then coins and the HUD's coin label.
    void EarnCoins(int amount);
    void PlayLook(const char* state);

    float m_shownHealth = -1, m_shownFull = -1; // what the health bar shows
    std::vector<engine::Ref<KYRItemMono>> m_recovering;
    int m_attacksRunning = 0;
};
