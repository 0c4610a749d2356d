/*
 * Checks tweens by starting them on a transform or an image, running a known number of frames and
 * comparing the target with the place the easing curve gives. Frames last 1/60 s unless a length
 * is passed. A handle reads as done once its tween has finished, was killed or lost its target to
 * deactivation or destruction, but the completion callback runs only when the end is reached.
 */
#include <gtest/gtest.h>

#include "UiScene.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Tween.hpp"

namespace {

using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

void ExpectVec(Vec3 got, Vec3 want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

// Tweens its target and waits as long, the way scripted walks do.
struct TweenThenWait : engine::Component {
    // Must be set before Start runs, as Run dereferences it unchecked.
    engine::Transform* target = nullptr;
    Vec3 to;
    float seconds = 0.5f;
    // These are recorded inside the routine at the moment it resumes, because the test itself can
    // only look after a whole frame has passed.
    bool resumed = false, doneWhenResumed = false;
    Vec3 positionWhenResumed;
    void Start() override { StartRoutine(Run()); }
    engine::Routine Run() {
        // Started just before a wait of equal length, so both cover the same frames and the tween
        // has to be finished when the wait returns.
        TweenHandle h = Tween::Move(*target, to, seconds);
        co_await engine::WaitForSeconds(seconds);
        resumed = true;
        doneWhenResumed = h.IsDone();
        positionWhenResumed = target->position();
    }
};

class Tweens : public test::UiScene {
protected:
    engine::GameObject* Thing(Vec3 at = {}) {
        auto* go = Make("thing");
        go->transform().SetPosition(at);
        return go;
    }
};

TEST_F(Tweens, ReachesTargetInTheFrameAMatchingWaitEnds) {
    auto* thing = Thing({1, 1, 0});
    auto* walker = Make("walker")->AddComponentWith<TweenThenWait>([&](TweenThenWait& w) {
        w.target = &thing->transform();
        w.to = {3, -1, 0};
    });
    Frames(1); // Start: tween and wait begin in this frame
    // One frame has run already, so these 29 bring the total to 30, which is 29 after the start
    // and one short of the 0.5 s.
    for (int i = 1; i < 30; ++i) {
        Frames(1);
        ASSERT_FALSE(walker->resumed) << "frame " << i;
    }
    EXPECT_NE(thing->transform().position(), (Vec3{3, -1, 0}));
    Frames(1); // 30 frames of 1/60 s after the start
    ASSERT_TRUE(walker->resumed);
    EXPECT_TRUE(walker->doneWhenResumed);
    EXPECT_EQ(walker->positionWhenResumed, (Vec3{3, -1, 0})) << "the exact target";
}

TEST_F(Tweens, DefaultEasingIsOutQuadInScaledTime) {
    auto* thing = Thing();
    TweenHandle h = Tween::Move(thing->transform(), {10, 0, 0}, 1.0f);
    // Out-quad gives 1 - (1 - t)^2 of the way: 0.4375 at t = 0.25 and 0.75 at t = 0.5, so x is
    // 4.375 and then 7.5.
    Frames(1, 0.25); // started between frames: the next frame advances it
    ExpectVec(thing->transform().position(), {10 * (1 - 0.75f * 0.75f), 0, 0}, "a quarter in");
    Frames(1, 0.25);
    ExpectVec(thing->transform().position(), {7.5f, 0, 0}, "half way");

    engine::Time::SetTimeScale(0);
    // 120 frames are 2 s of unscaled time, twice the tween's length, so a tween that ignored the
    // time scale would have finished.
    Frames(120);
    ExpectVec(thing->transform().position(), {7.5f, 0, 0}, "frozen at time scale 0");
    EXPECT_FALSE(h.IsDone());
    engine::Time::SetTimeScale(1);
    Frames(2, 0.25);
    ExpectVec(thing->transform().position(), {10, 0, 0}, "finishes after the pause");
    EXPECT_TRUE(h.IsDone());
}

TEST_F(Tweens, SeveralTweensOnOneTargetAllRunAndCompleteOnce) {
    auto* thing = Thing();
    int completed = 0;
    // Linear puts 15 of 30 frames at x = 1, where the default easing would already be at 1.5.
    TweenHandle move = Tween::Move(thing->transform(), {2, 0, 0}, 0.5f).SetEase(engine::Ease::Linear);
    TweenHandle scale = Tween::Scale(thing->transform(), {3, 3, 1}, 0.5f).OnComplete([&] { ++completed; });
    Frames(15);
    EXPECT_NEAR(thing->transform().position().x, 1.0f, 1e-4) << "linear half way";
    EXPECT_FALSE(move.IsDone());
    EXPECT_FALSE(scale.IsDone());
    // Runs 15 frames past the end, so a callback that fired more than once would show in the
    // count.
    Frames(30);
    EXPECT_TRUE(move.IsDone());
    EXPECT_TRUE(scale.IsDone());
    ExpectVec(thing->transform().localScale(), {3, 3, 1});
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, KillStopsWhereItIsWithoutCompleting) {
    auto* thing = Thing();
    bool completed = false;
    TweenHandle h = Tween::Move(thing->transform(), {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Frames(11);
    // Read back rather than worked out: the test asks only that x stays where the kill found it.
    float x = thing->transform().position().x;
    h.Kill();
    Frames(120);
    EXPECT_TRUE(h.IsDone());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(thing->transform().position().x, x);
}

TEST_F(Tweens, StopsWhenTheTargetIsDeactivatedOrDestroyed) {
    auto* a = Thing();
    auto* b = Make("b");
    bool completed = false;
    TweenHandle ha = Tween::Move(a->transform(), {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    TweenHandle hb = Tween::Move(b->transform(), {10, 0, 0}, 1.0f);
    Frames(11);
    float x = a->transform().position().x;
    a->SetActive(false);
    // From here on only b's handle is used, not b itself.
    engine::Destroy(b);
    Frames(1);
    EXPECT_TRUE(ha.IsDone());
    EXPECT_TRUE(hb.IsDone());
    a->SetActive(true);
    // Longer than the whole tween, so a resumed one would have moved the object and run the
    // callback.
    Frames(120);
    EXPECT_FLOAT_EQ(a->transform().position().x, x) << "a deactivated tween does not resume";
    EXPECT_FALSE(completed);

    auto* hidden = Thing();
    hidden->SetActive(false);
    // The handle is done at once, before any frame, and the 0.5 s run after showing the object
    // again would be ample for a 0.1 s tween.
    TweenHandle hh = Tween::Move(hidden->transform(), {1, 0, 0}, 0.1f);
    EXPECT_TRUE(hh.IsDone()) << "nothing starts on an inactive object";
    hidden->SetActive(true);
    Frames(30);
    ExpectVec(hidden->transform().position(), {0, 0, 0});
}

TEST_F(Tweens, WidgetMoveFadeAndChainingFromOnComplete) {
    auto* img = ImageBox("img", nullptr, {0, 0, 10, 10});
    auto* rt = img->gameObject().GetComponent<engine::RectTransform>();
    bool secondDone = false;
    // The second tween is started inside the first one's callback. After 30 frames the widget
    // still stands exactly at {100, 50}, so the new tween must not move it in the frame that
    // starts it. It then needs 30 frames of its own.
    Tween::MoveAnchored(*rt, {100, 50}, 0.5f).OnComplete([&] {
        Tween::MoveAnchored(*rt, {0, 0}, 0.5f).OnComplete([&] { secondDone = true; });
    });
    Tween::Fade(*img, 0, 0.5f);
    Frames(30);
    EXPECT_EQ(rt->anchoredPosition, (engine::Vec2{100, 50}));
    EXPECT_FLOAT_EQ(img->color.a, 0);
    Frames(30);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(rt->anchoredPosition, (engine::Vec2{0, 0}));
}

} // namespace
