/*
 * Runs three ghost skills, each on an effect timer and a cooldown timer that Update advances every
 * frame. A free tap only starts both timers; the next Tick switches the skill on the ghost, draws
 * the button and picks what a further tap does: nothing while the effect runs, an ad for the rest
 * of the cooldown, free once it is idle. SetSkill supplies the two lengths and reveals the button.
 */
#include "game/ui/GhostButtonContainer.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/ui/ButtonActions.hpp"
#include "game/ui/GhostSkillButton.hpp"
#include "game/ui/hud/Countdown.hpp"

namespace {
struct GhostButtonContainerStatics {
    engine::Ref<GhostButtonContainer> Instance;
};
} // namespace

// Null until a container has woken, and again once that one is destroyed; if several wake, the
// last one counts.
GhostButtonContainer* GhostButtonContainer::Instance() {
    return engine::ContextLocal<GhostButtonContainerStatics>().Instance.Get();
}

void GhostButtonContainer::Awake() {
    engine::ContextLocal<GhostButtonContainerStatics>().Instance = this;
}

void GhostButtonContainer::OnEnable() {
    // Without this, enabling the object again in mid-cooldown would hand out a free tap until the
    // next Tick.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    for (SkillParts& s : m_skills)
        s.tap.Set(hud::Tap::Free);
}

GhostButtonContainer::SkillParts& GhostButtonContainer::Parts(Skill skill) {
    return m_skills[static_cast<int>(skill)];
}

void GhostButtonContainer::Switch(Skill skill, bool on) {
    KYRGhostPlayer* g = ghostPlayer.Get();
    // With no ghost the timers and buttons carry on; only the effect is left out.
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

// With an effect of 5 and a cooldown of 20, taps are dead for about 5 seconds, cost an ad for the
// next 15 and are then free again.
void GhostButtonContainer::Tick(Skill skill, float dt) {
    SkillParts& s = Parts(skill);
    GhostSkillButton* look = s.look.Get(s.button);
    // Both wrap the stored floats, so ticking or clearing them changes the skill's own state.
    hud::Countdown cooldown(s.cooldownTemp);
    hud::Countdown effect(s.durationTemp);
    if (cooldown.IsIdle()) {
        if (look) look->IsOn();
        s.tap.Set(hud::Tap::Free);
        return;
    }
    // A cooldown at 0 or below that is not idle cannot arise through the shop (its cooldowns stay
    // at 1 second or more); such a state is left alone.
    if (!cooldown.IsRunning()) return;
    const hud::Countdown::Step step = cooldown.Tick(dt);
    if (look) {
        look->IsOff();
        // The share of the cooldown still left: 5 of 20 gives 0.25. The test avoids dividing by a
        // length of 0.
        look->UpdateCirleImageDuration(s.cooldown > 0 ? cooldown.Left() / s.cooldown : 0);
        look->UpdateCountText(cooldown.Left());
    }
    if (effect.IsRunning()) {
        effect.Tick(dt);
        // Repeated every frame, not just on a change, so the ghost's calls must bear repeats.
        Switch(skill, true);
        s.tap.Set(hud::Tap::None);
    } else {
        effect.Clear();
        Switch(skill, false);
        s.tap.Set(hud::Tap::Ads);
    }
    // Comes last so that Free replaces the None or Ads set above in the same frame.
    if (step == hud::Countdown::Step::JustEnded) {
        cooldown.Clear();
        // An effect can outlast the cooldown: 10 seconds bought with 4 left are cut off here with
        // 6 to go. Idle frames don't call Switch, so it has to be turned off now.
        if (effect.IsRunning()) {
            Switch(skill, false);
            effect.Clear();
        }
        s.tap.Set(hud::Tap::Free);
    }
}

void GhostButtonContainer::OnClick(Skill skill) {
    SkillParts& s = Parts(skill);
    buttons::PlayClickAnim(s.button);
    buttons::PlayClick();
    hud::Countdown(s.durationTemp).Start(s.duration);
    hud::Countdown(s.cooldownTemp).Start(s.cooldown);
}

void GhostButtonContainer::OnClickWithAds(Skill skill) {
    SkillParts& s = Parts(skill);
    buttons::PlayClickAnim(s.button);
    buttons::PlayClick();
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GhostButtonContainer>(this), skill] {
            GhostButtonContainer* c = self.Get();
            if (!c) return;
            SkillParts& parts = c->Parts(skill);
            // Only the effect restarts; the cooldown keeps counting from where it was.
            hud::Countdown(parts.durationTemp).Start(parts.duration);
            // The timers use scaled time, so at a scale of 0 the new effect would not advance.
            engine::Time::SetTimeScale(1);
        },
        buttons::ShowAdsError);
}

// Without a button the lengths aren't stored either. A running timer keeps its time left; new
// lengths apply from the next start.
void GhostButtonContainer::SetSkill(Skill skill, float duration, float cooldown) {
    SkillParts& s = Parts(skill);
    engine::Button* b = s.button.Get();
    if (!b) return;
    s.duration = duration;
    s.cooldown = cooldown;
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
    // The indexes are the enum values of Skill, so reordering it would mix up these names.
    engine::PublishComputed(in, "attackHandler", [this] { return std::string(m_skills[0].tap.Name()); });
    engine::PublishComputed(in, "blockHandler", [this] { return std::string(m_skills[1].tap.Name()); });
    engine::PublishComputed(in, "stunsHandler", [this] { return std::string(m_skills[2].tap.Name()); });
    engine::PublishAction(in, "GhostAttackButtonOnClick", [this] { GhostAttackButtonOnClick(); });
    engine::PublishAction(in, "GhostAttackButtonOnClickWithAds",
                          [this] { GhostAttackButtonOnClickWithAds(); });
    engine::PublishAction(in, "GhostBlockButtonOnClick", [this] { GhostBlockButtonOnClick(); });
    engine::PublishAction(in, "GhostBlockButtonOnClickWithAds", [this] { GhostBlockButtonOnClickWithAds(); });
    engine::PublishAction(in, "GhostStunsButtonOnClick", [this] { GhostStunsButtonOnClick(); });
    engine::PublishAction(in, "GhostStunsButtonOnClickWithAds", [this] { GhostStunsButtonOnClickWithAds(); });
}
