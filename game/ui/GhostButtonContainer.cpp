#include "game/ui/GhostButtonContainer.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/ui/ButtonActions.hpp"
#include "game/ui/GhostSkillButton.hpp"

namespace {
struct GhostButtonContainerStatics {
    engine::Ref<GhostButtonContainer> Instance;
};
} // namespace

GhostButtonContainer* GhostButtonContainer::Instance() {
    return engine::ContextLocal<GhostButtonContainerStatics>().Instance.Get();
}

void GhostButtonContainer::Awake() {
    engine::ContextLocal<GhostButtonContainerStatics>().Instance = this;
}

void GhostButtonContainer::OnEnable() {
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    for (Skill s : {Skill::Attack, Skill::Block, Skill::Stuns})
        SetHandler(s, Handler::Free);
}

GhostButtonContainer::SkillState& GhostButtonContainer::State(Skill skill) {
    return m_states[static_cast<int>(skill)];
}

GhostSkillButton* GhostButtonContainer::Look(Skill skill) {
    engine::Button* b = State(skill).button->Get();
    return b ? b->gameObject().GetComponent<GhostSkillButton>() : nullptr;
}

void GhostButtonContainer::SetHandler(Skill skill, Handler handler) {
    SkillState& st = State(skill);
    if (st.handler == handler && (handler == Handler::None || st.listener != 0)) return;
    buttons::Unwire(*st.button, st.listener);
    st.handler = handler;
    using Fn = void (GhostButtonContainer::*)();
    static constexpr Fn kFree[] = {&GhostButtonContainer::GhostAttackButtonOnClick,
                                   &GhostButtonContainer::GhostBlockButtonOnClick,
                                   &GhostButtonContainer::GhostStunsButtonOnClick};
    static constexpr Fn kAds[] = {&GhostButtonContainer::GhostAttackButtonOnClickWithAds,
                                  &GhostButtonContainer::GhostBlockButtonOnClickWithAds,
                                  &GhostButtonContainer::GhostStunsButtonOnClickWithAds};
    const int i = static_cast<int>(skill);
    if (handler == Handler::Free) st.listener = buttons::Wire(*st.button, this, kFree[i]);
    if (handler == Handler::Ads) st.listener = buttons::Wire(*st.button, this, kAds[i]);
}

void GhostButtonContainer::Switch(Skill skill, bool on) {
    KYRGhostPlayer* g = ghostPlayer.Get();
    if (!g) return;
    switch (skill) {
    case Skill::Attack:
        g->GhostAttackEnableState(on);
        break;
    case Skill::Block:
        g->GhostShieldEnableState(on);
        break;
    case Skill::Stuns:
        g->GhostStunsEnableState(on);
        break;
    }
}

void GhostButtonContainer::Update() {
    const float dt = engine::Time::DeltaTime();
    for (Skill s : {Skill::Attack, Skill::Block, Skill::Stuns})
        Tick(s, dt);
}

void GhostButtonContainer::Tick(Skill skill, float dt) {
    SkillState& st = State(skill);
    GhostSkillButton* look = Look(skill);
    float& cooldownLeft = *st.cooldownTemp;
    float& effectLeft = *st.durationTemp;
    if (cooldownLeft == -1) {
        if (look) look->IsOn();
        SetHandler(skill, Handler::Free);
        return;
    }
    // A cooldown at 0 or below that is not idle cannot arise through the shop (its cooldowns stay
    // at 1 second or more); such a state is left alone.
    if (cooldownLeft <= 0) return;
    cooldownLeft -= dt;
    if (look) {
        look->IsOff();
        look->UpdateCirleImageDuration(*st.cooldown > 0 ? cooldownLeft / *st.cooldown : 0);
        look->UpdateCountText(cooldownLeft);
    }
    if (effectLeft > 0) {
        effectLeft -= dt;
        Switch(skill, true);
        SetHandler(skill, Handler::None);
    } else {
        effectLeft = -1;
        Switch(skill, false);
        SetHandler(skill, Handler::Ads);
    }
    if (cooldownLeft <= 0) {
        cooldownLeft = -1;
        if (effectLeft > 0) {
            Switch(skill, false);
            effectLeft = -1;
        }
        SetHandler(skill, Handler::Free);
    }
}

void GhostButtonContainer::OnClick(Skill skill) {
    SkillState& st = State(skill);
    buttons::PlayClickAnim(*st.button);
    buttons::PlayClick();
    *st.durationTemp = *st.duration;
    *st.cooldownTemp = *st.cooldown;
}

void GhostButtonContainer::OnClickWithAds(Skill skill) {
    SkillState& st = State(skill);
    buttons::PlayClickAnim(*st.button);
    buttons::PlayClick();
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GhostButtonContainer>(this), skill] {
            GhostButtonContainer* c = self.Get();
            if (!c) return;
            SkillState& s = c->State(skill);
            *s.durationTemp = *s.duration;
            engine::Time::SetTimeScale(1);
        },
        buttons::ShowAdsError);
}

void GhostButtonContainer::SetSkill(Skill skill, float duration, float cooldown) {
    SkillState& st = State(skill);
    engine::Button* b = st.button->Get();
    if (!b) return;
    *st.duration = duration;
    *st.cooldown = cooldown;
    b->gameObject().SetActive(true);
}

void GhostButtonContainer::Inspect(engine::Inspector& in) {
    engine::Publish(in, "ghostPlayer", ghostPlayer);
    engine::Publish(in, "ghostAttackButton", ghostAttackButton);
    engine::Publish(in, "ghostAttackDuration", ghostAttackDuration);
    engine::Publish(in, "ghostAttackCooldown", ghostAttackCooldown);
    engine::Publish(in, "ghostAttackDurationTemp", ghostAttackDurationTemp);
    engine::Publish(in, "ghostAttackCooldownTemp", ghostAttackCooldownTemp);
    engine::Publish(in, "ghostBlockButton", ghostBlockButton);
    engine::Publish(in, "ghostBlockDuration", ghostBlockDuration);
    engine::Publish(in, "ghostBlockCooldown", ghostBlockCooldown);
    engine::Publish(in, "ghostBlockDurationTemp", ghostBlockDurationTemp);
    engine::Publish(in, "ghostBlockCooldownTemp", ghostBlockCooldownTemp);
    engine::Publish(in, "ghostStunsButton", ghostStunsButton);
    engine::Publish(in, "ghostStunsDuration", ghostStunsDuration);
    engine::Publish(in, "ghostStunsCooldown", ghostStunsCooldown);
    engine::Publish(in, "ghostStunsDurationTemp", ghostStunsDurationTemp);
    engine::Publish(in, "ghostStunsCooldownTemp", ghostStunsCooldownTemp);
    static constexpr const char* kHandlers[] = {"none", "free", "ads"};
    engine::PublishComputed(in, "attackHandler",
                            [this] { return std::string(kHandlers[static_cast<int>(m_states[0].handler)]); });
    engine::PublishComputed(in, "blockHandler",
                            [this] { return std::string(kHandlers[static_cast<int>(m_states[1].handler)]); });
    engine::PublishComputed(in, "stunsHandler",
                            [this] { return std::string(kHandlers[static_cast<int>(m_states[2].handler)]); });
    engine::PublishAction(in, "GhostAttackButtonOnClick", [this] { GhostAttackButtonOnClick(); });
    engine::PublishAction(in, "GhostAttackButtonOnClickWithAds",
                          [this] { GhostAttackButtonOnClickWithAds(); });
    engine::PublishAction(in, "GhostBlockButtonOnClick", [this] { GhostBlockButtonOnClick(); });
    engine::PublishAction(in, "GhostBlockButtonOnClickWithAds", [this] { GhostBlockButtonOnClickWithAds(); });
    engine::PublishAction(in, "GhostStunsButtonOnClick", [this] { GhostStunsButtonOnClick(); });
    engine::PublishAction(in, "GhostStunsButtonOnClickWithAds", [this] { GhostStunsButtonOnClickWithAds(); });
}
