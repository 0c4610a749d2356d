/*
 * Drives an Animator on a panel through Play, PlayUnscaled and SetBool, steps time with Frames,
 * and checks the current state, its clock, and what the state does to scale, position and
 * CanvasGroup alpha. State changes take effect inside the call, so many checks follow one with no
 * frame between. Effects build up only as frames pass. The tests that pause set the time scale to
 * 0 through a static call and put it back to 1 before they end.
 */
#include <gtest/gtest.h>

#include "UiScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace {

using engine::Animator;
using engine::Vec3;

class Animators : public test::UiScene {
protected:
    Animators() {
        panel = Box("panel", nullptr, {100, 100, 300, 300});
        icon = ImageBox("icon", &panel->transform(), {10, 10, 50, 50});
        anim = panel->AddComponent<Animator>();
        anim->AddStandardStates();
        Frames(1);
    }
    engine::GameObject* panel;
    engine::Image* icon;
    Animator* anim;
};

TEST_F(Animators, StartsInTheFirstStateAndCountsScaledTime) {
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetBool("IsWalk", true); // (a plain Play("walk") would leave at once: IsWalk is false)
    EXPECT_EQ(anim->CurrentState(), "walk");
    // Entering a state sets its clock to zero, so the frame run by the fixture does not count
    // towards walk.
    EXPECT_FLOAT_EQ(anim->StateTime(), 0);
    // Six frames of 0.05 s make 0.3 s. The ten frames after the pause add nothing, and one more
    // after resuming gives 0.35 s, which also shows that playing a looping state again does not
    // reset its clock.
    Frames(6, 0.05);
    EXPECT_NEAR(anim->StateTime(), 0.3f, 1e-5);
    engine::Time::SetTimeScale(0);
    Frames(10, 0.05);
    EXPECT_NEAR(anim->StateTime(), 0.3f, 1e-5) << "frozen while paused";
    engine::Time::SetTimeScale(1);
    anim->Play("walk"); // a looping state goes on
    Frames(1, 0.05);
    EXPECT_NEAR(anim->StateTime(), 0.35f, 1e-5);
}

// A state played on unscaled time runs while the game is paused; what it leads to is scaled again.
TEST_F(Animators, AnUnscaledStateRunsWhilePausedAndItsNextIsScaled) {
    anim->AddState({"Fade", engine::AnimatorEffect::Hide, 0.3f, false, 0, "Idle"});
    engine::Time::SetTimeScale(0);
    anim->PlayUnscaled("Fade");
    // Four frames reach 0.2 s of the 0.3 s state, so the fade is under way. Three more make 0.35
    // s, past its end, and Idle follows although the time scale is still 0.
    Frames(4, 0.05);
    EXPECT_NEAR(anim->StateTime(), 0.2f, 1e-5);
    EXPECT_LT(panel->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    Frames(3, 0.05);
    EXPECT_EQ(anim->CurrentState(), "Idle") << "ended and went on to its next";
    anim->Play("Hide");
    Frames(4, 0.05);
    EXPECT_FLOAT_EQ(anim->StateTime(), 0) << "a plain Play is on scaled time";
    engine::Time::SetTimeScale(1);
}

TEST_F(Animators, ClickPunchReturnsToTheBaseScaleAndCanRestart) {
    panel->transform().SetLocalScale({2, 2, 1});
    anim->Play("ButtonClickAnim");
    Frames(6, 0.02); // 0.12 of 0.2 s
    EXPECT_GT(panel->transform().localScale().x, 2.0f);
    // A one-shot state starts over when played again, unlike a looping one. The panel is enlarged
    // at this moment, so the base scale must stay the 2 from before the first punch. Taking the
    // current scale as the base would leave the panel larger after every quick tap.
    anim->Play("ButtonClickAnim"); // a second tap restarts it
    EXPECT_FLOAT_EQ(anim->StateTime(), 0);
    // Eleven frames make 0.22 s, past the 0.2 s length. The state names no successor, so it stays
    // current and finished.
    Frames(11, 0.02);
    EXPECT_TRUE(anim->IsStateFinished());
    EXPECT_EQ(panel->transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(anim->CurrentState(), "ButtonClickAnim");
}

TEST_F(Animators, HideEndsHiddenUntilAnotherStatePlays) {
    anim->Play("Hide");
    Frames(30);
    ASSERT_TRUE(anim->IsStateFinished());
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(icon->DrawnColor().a, 0) << "the whole subtree fades";
    EXPECT_LT(panel->transform().localScale().x, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "it stays hidden";

    // Leaving the hidden state restores alpha and scale within the call, before another frame
    // runs.
    anim->Play("Idle");
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(panel->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Animators, APanelHiddenThenDeactivatedComesBackLookingNormal) {
    anim->Play("Hide");
    Frames(30);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(panel->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Animators, BoolParametersSwitchStatesWithoutCuttingAOneShotShort) {
    anim->SetBool("IsWalk", true);
    EXPECT_TRUE(anim->GetBool("IsWalk"));
    EXPECT_EQ(anim->CurrentState(), "walk");
    anim->Play("attack");
    // Five frames make 0.25 s, still inside the 0.3 s attack.
    Frames(5, 0.05);
    EXPECT_EQ(anim->CurrentState(), "attack") << "IsWalk waits for the attack to finish";
    Frames(1, 0.05); // past 0.3 s: back to Idle, and IsWalk takes it on to walk
    EXPECT_EQ(anim->CurrentState(), "walk");
    anim->SetBool("IsWalk", false);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_FALSE(anim->GetBool("NeverSet"));
}

TEST_F(Animators, AWorldObjectBobsAroundWhereverItIsMoved) {
    auto* body = Make("body");
    body->transform().SetLocalPosition({1, 1, 0});
    auto* a = body->AddComponent<Animator>();
    a->AddStandardStates();
    a->SetBool("IsWalk", true);
    Frames(5, 0.025); // a quarter of the bob: at its top
    EXPECT_NEAR(body->transform().localPosition().y, 1.06f, 1e-4);
    body->transform().SetLocalPosition({5, 5, 0}); // lying down elsewhere
    Frames(3, 0.025);
    // Leaving walk takes off the current bob offset. The position must come back as exactly 5, not
    // 5 plus a remainder, so the move made in mid-bob has to become the new base.
    a->SetBool("IsWalk", false);
    EXPECT_EQ(body->transform().localPosition(), (Vec3{5, 5, 0})) << "the move is kept, the bob is gone";
}

TEST_F(Animators, UnknownStateWarnsOnceAndChangesNothing) {
    auto& journal = engine.context().Journal();
    // Counting starts from the entries already present, so warnings logged earlier cannot affect
    // the result.
    size_t before = journal.Entries().size();
    anim->Play("Spin");
    anim->Play("Spin");
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(journal.Count("no state \"Spin\"", before, engine::LogLevel::Warning), 1u);
}

} // namespace
