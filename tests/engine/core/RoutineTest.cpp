/*
 * Tests coroutine routines run by components: when they resume, how they wait for each other, and
 * what ends them. Starting a routine runs its body at once up to the first suspension; after that
 * it advances only when the fixture runs frames, so the tests alternate between starting, running
 * frames and looking at recorded events. Handles tell whether a routine is done, and the
 * scheduler's live count tells whether its frame was freed.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "support/EngineFixture.hpp"

namespace {

using engine::Routine;

struct Host : engine::Component {
    std::vector<std::string> events;
    // The tag is taken by value so that the coroutine frame owns a copy; a reference to the
    // caller's temporary would dangle after the first suspension.
    Routine Waiter(float s, std::string tag) {
        events.push_back(tag + ":begin");
        co_await engine::WaitForSeconds(s);
        events.push_back(tag + ":end@" + std::to_string(engine::Time::FrameCount()));
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i)
            co_await engine::NextFrame();
        events.push_back("frames");
    }
    Routine EndOfFrame() {
        co_await engine::EndOfFrame();
        events.push_back("eof@" + std::to_string(engine::Time::FrameCount()));
    }
    Routine Forever() {
        for (;;)
            co_await engine::WaitForSeconds(0.1f);
    }
};

class Routines : public test::EngineFixture {
protected:
    // Member initializers run after the base class is constructed, so the engine is there when
    // Make is called.
    Host* host = Make("host")->AddComponent<Host>();
};

TEST_F(Routines, StartRunsToFirstSuspensionAndZeroWaitResumesNextFrame) {
    host->StartRoutine(host->Waiter(0, "a"));
    EXPECT_EQ(host->events, (std::vector<std::string>{"a:begin"}));
    Frames(1);
    EXPECT_EQ(host->events.back(), "a:end@1");
}

TEST_F(Routines, WaitForSecondsUsesScaledTimeAndFreezesAtScaleZero) {
    struct Case {
        float scale;
        int frames;
        bool done;
    };
    // At 60 frames per second a wait of one second needs 60 frames at scale 1, so 59 are not
    // enough. At scale 2 it needs 30, and at scale 0 even 600 do not finish it.
    for (Case c : {Case{1, 59, false}, Case{1, 60, true}, Case{0, 600, false}, Case{2, 30, true}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " frames " << c.frames);
        engine::Time::SetTimeScale(c.scale);
        host->events.clear();
        auto h = host->StartRoutine(host->Waiter(1.0f, "w"));
        Frames(c.frames);
        EXPECT_EQ(h.IsDone(), c.done);
        // Ends waiters that are still pending, such as the frozen one, before the next case
        // changes the scale.
        host->StopAllRoutines();
    }
}

TEST_F(Routines, NextFrameAndEndOfFrameTiming) {
    host->StartRoutine(host->Frames(3));
    host->StartRoutine(host->EndOfFrame());
    Frames(1);
    EXPECT_EQ(host->events, (std::vector<std::string>{"eof@1"}));
    Frames(2);
    EXPECT_EQ(host->events.back(), "frames");
}

TEST_F(Routines, NestedAwaitAcrossComponentsAndStopWakesTheAwaiter) {
    Host* other = Make("other")->AddComponent<Host>();
    std::vector<std::string> order;
    // The lambda's captures live in the lambda object and not in the coroutine frame, so `outer`
    // has to outlive the routines started from it.
    auto outer = [&](Host* self) -> Routine {
        order.push_back("outer:begin");
        co_await other->StartRoutine(other->Waiter(0.5f, "inner"));
        order.push_back("outer:after-inner@" + std::to_string(engine::Time::FrameCount()));
        co_await self->Waiter(0.25f, "own"); // unstarted: runs on the awaiting routine's owner
        order.push_back("outer:end");
    };
    auto h = host->StartRoutine(outer(host));
    // Half a second plus one frame of margin, enough for the inner wait to end and the outer
    // routine to resume but not for its own wait of 0.25.
    Seconds(0.5 + 1.0 / 60);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(other->events.back().rfind("inner:end", 0), 0u);
    Seconds(0.3);
    EXPECT_EQ(order.back(), "outer:end");
    EXPECT_TRUE(h.IsDone());

    // An awaited routine that is stopped releases its awaiter, which goes on.
    order.clear();
    host->StartRoutine(outer(host));
    Frames(2);
    other->StopAllRoutines();
    Frames(1);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1].rfind("outer:after-inner", 0), 0u);
}

TEST_F(Routines, AwaitingAFinishedRoutineDoesNotSuspend) {
    int passes = 0;
    auto quick = []() -> Routine { co_return; };
    auto loop = [&](Host* self) -> Routine {
        // No frames are run, so all 100 passes must happen inside the one StartRoutine call.
        for (int i = 0; i < 100; ++i) {
            co_await self->StartRoutine(quick());
            ++passes;
        }
    };
    host->StartRoutine(loop(host));
    EXPECT_EQ(passes, 100);
}

TEST_F(Routines, DeactivationAndDestructionStopRoutinesAndFreeFrames) {
    auto& sched = engine.context().Routines();
    // Counts are compared with this base, so routines that already exist do not matter.
    size_t base = sched.LiveCount();
    auto a = host->StartRoutine(host->Forever());
    EXPECT_EQ(sched.LiveCount(), base + 1);
    host->gameObject().SetActive(false);
    EXPECT_TRUE(a.IsDone());
    EXPECT_EQ(sched.LiveCount(), base);
    host->gameObject().SetActive(true);
    host->StartRoutine(host->Forever());
    engine::Destroy(&host->gameObject());
    // Destruction takes effect at the end of the frame, unlike deactivation, which freed its
    // routine at once above.
    Frames(1);
    EXPECT_EQ(sched.LiveCount(), base);
}

TEST_F(Routines, StartingOnAnInactiveObjectRunsNothing) {
    host->gameObject().SetActive(false);
    auto h = host->StartRoutine(host->Waiter(0, "x"));
    // The handle is done from the beginning, and the body did not even reach its first event.
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(host->events.empty());
}

TEST_F(Routines, RoutineMayDestroyOrDeactivateItsOwnerWhileRunning) {
    struct Self : engine::Component {
        int after = 0;
        Routine DeactivateSelf() {
            gameObject().SetActive(false); // stops this routine, released when it suspends
            ++after;                       // the current step still completes
            co_await engine::NextFrame();
            ++after; // never reached
        }
        Routine StopSelf() {
            StopAllRoutines();
            ++after;
            co_await engine::NextFrame();
            ++after;
        }
    };
    auto* s = Make("s")->AddComponent<Self>();
    auto h = s->StartRoutine(s->DeactivateSelf());
    // Already done on return, although the body kept running up to its co_await after being
    // stopped.
    EXPECT_TRUE(h.IsDone());
    Frames(2);
    EXPECT_EQ(s->after, 1);
    s->gameObject().SetActive(true);
    s->after = 0;
    // Here the object stays active, so the stop alone must keep the routine from resuming.
    h = s->StartRoutine(s->StopSelf());
    Frames(2);
    EXPECT_EQ(s->after, 1);
    EXPECT_TRUE(h.IsDone());
}

} // namespace
