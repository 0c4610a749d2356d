/*
 * Checks that delayed actions run once, wait in scaled time, and are dropped when the object is
 * deactivated or its routines are stopped. Each case queues a lambda that raises a shared counter,
 * then advances simulated frames or seconds and reads the counter.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/services/KYRMono.hpp"
#include "support/EngineFixture.hpp"

namespace {

class DelayedAction : public test::EngineFixture {
protected:
    KYRMono* mono = Make("Mono")->AddComponent<KYRMono>();
    int fired = 0;
};

TEST_F(DelayedAction, ZeroDelayRunsOnALaterFrameNeverWithinTheCall) {
    mono->DoItAfter(0, [this] { ++fired; });
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(3);
    EXPECT_EQ(fired, 1) << "once";
}

TEST_F(DelayedAction, WaitsScaledTimeAndHoldsWhilePaused) {
    mono->DoItAfter(1, [this] { ++fired; });
    Seconds(0.5);
    // Half a second has passed here and the paused three add nothing, so the next 0.45 reaches
    // 0.95 and the last 0.1 crosses the one-second mark.
    engine::Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(fired, 0);
    engine::Time::SetTimeScale(1);
    Seconds(0.45);
    EXPECT_EQ(fired, 0);
    Seconds(0.1);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedAction, DeactivatingOrStoppingDropsThePendingAction) {
    mono->DoItAfter(0.5f, [this] { ++fired; });
    mono->gameObject().SetActive(false);
    mono->gameObject().SetActive(true);
    // Adds ten instead of one, so a leaked action can be told from the first by the final count.
    mono->DoItAfter(0.5f, [this] { fired += 10; });
    mono->StopAllRoutines();
    mono->DoItAfter(0.5f, {}); // an empty action does nothing when it fires
    Seconds(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(DelayedAction, EnumDoItAfterIsStartedByTheCaller) {
    engine::Routine r = mono->EnumDoItAfter(0.2f, [this] { ++fired; });
    Seconds(0.5);
    EXPECT_EQ(fired, 0) << "not started";
    mono->StartRoutine(std::move(r));
    Seconds(0.3);
    EXPECT_EQ(fired, 1);
}

} // namespace
