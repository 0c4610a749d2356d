#pragma once
// The ghost's three timed skills on the HUD (attack, block, stun), each with its button. A skill
// is bought in the ghost's upgrade shop, which sets its effect and cooldown lengths (-1 until
// then) and shows its button. A tap on an idle skill uses it for free: the effect and the cooldown
// start together. Once the effect is over and while the cooldown still runs, a tap uses it again
// for a rewarded advertisement (the effect starts again, the cooldown goes on). When the cooldown
// ends, a running effect ends with it and the free use is back. Timers count scaled frame time;
// -1 marks an idle timer.
//
// Each skill acts through the ghost's switch (GhostAttackEnableState, GhostShieldEnableState,
// GhostStunsEnableState), written every frame while the cooldown runs. Each skill's effect and
// cooldown are two hud::Countdown over its published fields, its tap handler a hud::TapSlot; each
// frame, for attack, block and stun in turn:
// 1. cooldown idle: the active look; the only tap handler the free one;
// 2. cooldown running: count down; the inactive look, the dial (cooldown left / cooldown length) and
//    the count; with effect time above 0 it counts down, the skill is on and the button takes no
//    tap, otherwise the effect turns idle, the skill is off and the only handler is the ad one
//    (an effect reaching 0 is switched off on the next frame); in the frame the cooldown reaches 0
//    or less it turns idle, a running effect is cut off (skill off, effect idle) and the free
//    handler returns;
// 3. a cooldown at 0 or less that is not idle is left alone (the shop never makes one).
//
// Singleton discipline: the last one created wins.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIEvent.hpp"
#include "game/ui/hud/ButtonLook.hpp"
#include "game/ui/hud/TapSlot.hpp"

class KYRGhostPlayer;
class GhostSkillButton;

class GhostButtonContainer : public engine::Component {
public:
    ENGINE_COMPONENT(GhostButtonContainer, engine::Component)

    enum class Skill { Attack = 0, Block = 1, Stuns = 2 };

    engine::Ref<KYRGhostPlayer> ghostPlayer;
    engine::Ref<engine::Button> ghostAttackButton; // carries an AttackGhostButton and an animator
    float ghostAttackDuration = -1, ghostAttackCooldown = -1, ghostAttackDurationTemp = -1,
          ghostAttackCooldownTemp = -1;
    engine::Ref<engine::Button> ghostBlockButton; // carries a BlockGhostButton
    float ghostBlockDuration = -1, ghostBlockCooldown = -1, ghostBlockDurationTemp = -1,
          ghostBlockCooldownTemp = -1;
    engine::Ref<engine::Button> ghostStunsButton; // carries a StunsGhostButton
    float ghostStunsDuration = -1, ghostStunsCooldown = -1, ghostStunsDurationTemp = -1,
          ghostStunsCooldownTemp = -1;

    // The container of the running scene, or nullptr.
    static GhostButtonContainer* Instance();

    void Awake() override;
    // First enable: every button's only handler is its free one.
    void OnEnable() override;
    void Update() override;

    void GhostAttackButtonOnClick() { OnClick(Skill::Attack); }
    void GhostAttackButtonOnClickWithAds() { OnClickWithAds(Skill::Attack); }
    void GhostBlockButtonOnClick() { OnClick(Skill::Block); }
    void GhostBlockButtonOnClickWithAds() { OnClickWithAds(Skill::Block); }
    void GhostStunsButtonOnClick() { OnClick(Skill::Stuns); }
    void GhostStunsButtonOnClickWithAds() { OnClickWithAds(Skill::Stuns); }

    // The shop's purchase step: the skill's lengths become `duration` and `cooldown` (from its next
    // use) and its button is shown. Nothing without a button.
    void SetSkill(Skill skill, float duration, float cooldown);

    void Inspect(engine::Inspector& in) override;

private:
    // One skill: the container's published fields for it, its tap handler and its button's look.
    struct SkillParts {
        engine::Ref<engine::Button>& button;
        float& duration;
        float& cooldown;
        float& durationTemp;
        float& cooldownTemp;
        hud::TapSlot tap;
        hud::ButtonLook<GhostSkillButton> look;
    };
    SkillParts& Parts(Skill skill);
    void Switch(Skill skill, bool on);
    void Tick(Skill skill, float dt);
    void OnClick(Skill skill);
    void OnClickWithAds(Skill skill);

    SkillParts m_skills[3] = {
        {ghostAttackButton,
         ghostAttackDuration,
         ghostAttackCooldown,
         ghostAttackDurationTemp,
         ghostAttackCooldownTemp,
         hud::TapSlot(ghostAttackButton, this, &GhostButtonContainer::GhostAttackButtonOnClick,
                      &GhostButtonContainer::GhostAttackButtonOnClickWithAds),
         {}},
        {ghostBlockButton,
         ghostBlockDuration,
         ghostBlockCooldown,
         ghostBlockDurationTemp,
         ghostBlockCooldownTemp,
         hud::TapSlot(ghostBlockButton, this, &GhostButtonContainer::GhostBlockButtonOnClick,
                      &GhostButtonContainer::GhostBlockButtonOnClickWithAds),
         {}},
        {ghostStunsButton,
         ghostStunsDuration,
         ghostStunsCooldown,
         ghostStunsDurationTemp,
         ghostStunsCooldownTemp,
         hud::TapSlot(ghostStunsButton, this, &GhostButtonContainer::GhostStunsButtonOnClick,
                      &GhostButtonContainer::GhostStunsButtonOnClickWithAds),
         {}},
    };
    bool m_enabledOnce = false;
};
