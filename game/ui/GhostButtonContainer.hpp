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
// GhostStunsEnableState), written every frame while the cooldown runs.
//
// Singleton discipline: the last one created wins.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIEvent.hpp"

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
    enum class Handler { None, Free, Ads };
    struct SkillState {
        engine::Ref<engine::Button>* button;
        float* duration;
        float* cooldown;
        float* durationTemp;
        float* cooldownTemp;
        Handler handler;
        engine::ListenerId listener;
    };
    SkillState& State(Skill skill);
    GhostSkillButton* Look(Skill skill);
    void SetHandler(Skill skill, Handler handler);
    void Switch(Skill skill, bool on);
    void Tick(Skill skill, float dt);
    void OnClick(Skill skill);
    void OnClickWithAds(Skill skill);

    SkillState m_states[3] = {
        {&ghostAttackButton, &ghostAttackDuration, &ghostAttackCooldown, &ghostAttackDurationTemp,
         &ghostAttackCooldownTemp, Handler::None, 0},
        {&ghostBlockButton, &ghostBlockDuration, &ghostBlockCooldown, &ghostBlockDurationTemp,
         &ghostBlockCooldownTemp, Handler::None, 0},
        {&ghostStunsButton, &ghostStunsDuration, &ghostStunsCooldown, &ghostStunsDurationTemp,
         &ghostStunsCooldownTemp, Handler::None, 0},
    };
    bool m_enabledOnce = false;
};
