// Play-time hearts: the first start, regeneration, spending, and unlimited play, against the
// preference store and a manual clock.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/services/SaveTimePlay.hpp"
#include "support/SdkFixture.hpp"

namespace {

// The time the clock shows when a test starts, in seconds since 1970. The stored times in the
// cases are offsets from it.
constexpr int kClock0 = 1'700'000'000;
constexpr int kHeartInterval = 600;
constexpr int kFreePeriod = 86'400;

class SaveTimePlayTest : public test::SdkFixture {
protected:
    // Seeds the store, then creates the keeper and runs its first frame.
    SaveTimePlay* StartWith(const std::map<std::string, int>& stored) {
        for (const auto& [k, v] : stored)
            prefs().SetInt(k, v);
        SaveTimePlay* s = Make("SaveTimePlay")->AddComponentWith<SaveTimePlay>([](SaveTimePlay& c) {
            c.dayTimeToPlusPlay = kHeartInterval;
            c.dayTimeToResetFree = kFreePeriod;
        });
        // The keeper does its loading and first refresh in this frame, so the stored values a test
        // reads afterwards are already refreshed ones.
        Frames(1);
        return s;
    }
    // Takes 64 bits so that a test can move the clock past the range of the stored 32-bit values.
    void SetClock(int64_t t) { engine.context().Clock().SetManual(t); }
    // What the scene loader runs before every load.
    void Refresh(SaveTimePlay* s) {
        s->LoadDayTime();
        s->CheckPLusTimePlay();
        s->ChecFreeTimePlay();
        // Comes last because it copies the stored values into the keeper's fields, which then show
        // the results of the steps before it.
        s->ShowPlayerPrefs();
    }
    // A missing key gives -12345, which no case expects, so it cannot be mistaken for zero hearts
    // or a cleared flag.
    int Stored(const char* key) { return prefs().GetInt(key, -12345); }
};

TEST_F(SaveTimePlayTest, TheFirstStartStoresFullHeartsAndTheCurrentClock) {
    SaveTimePlay* s = StartWith({});
    EXPECT_EQ(Stored("currentTimePlay"), 5);
    EXPECT_EQ(s->currentTimePlay, 5);
    EXPECT_EQ(s->currentTimePlayPrefs, 5);
    for (const char* key : {"dateTimeNow", "dateTimePrev", "dateTimePrev24h"})
        EXPECT_EQ(Stored(key), kClock0) << key;
    EXPECT_EQ(Stored("is24hFree"), 0);
    EXPECT_FALSE(s->is24hFree);

    // Hearts spent right after the first start are not handed back at the next refresh: the base
    // is the first start's time, not 1970.
    s->MinusTimePlay();
    s->MinusTimePlay();
    // Ten seconds earn nothing, so the count stays at 3. Measured from 1970 the elapsed time would
    // cover far more than five intervals and refill it to 5.
    SetClock(kClock0 + 10);
    Refresh(s);
    EXPECT_EQ(Stored("currentTimePlay"), 3);
    SetClock(kClock0 + kHeartInterval);
    Refresh(s);
    EXPECT_EQ(Stored("currentTimePlay"), 4) << "one interval after the first start, one heart";
}

TEST_F(SaveTimePlayTest, AMissingTimeKeyIsCreatedWithoutTouchingThePresentOnes) {
    // The base is 700 s old and "dateTimeNow" is absent. The first refresh grants one heart for
    // 600 s and keeps the other 100 s towards the next.
    SaveTimePlay* s = StartWith({{"currentTimePlay", 2}, {"dateTimePrev", kClock0 - 700}});
    EXPECT_EQ(Stored("dateTimeNow"), kClock0);
    EXPECT_EQ(Stored("dateTimeNow"), s->dateTimeNowPrefs);
    EXPECT_EQ(Stored("dateTimePrev"), kClock0 - 700 + kHeartInterval) << "the stored base keeps counting";
    EXPECT_EQ(Stored("currentTimePlay"), 3);
}

// Each row: hearts stored, age of the regeneration base in seconds → hearts and base after the
// keeper's first frame (which refreshes).
TEST_F(SaveTimePlayTest, RegenerationReturnsOneHeartPerWholeInterval) {
    struct Case {
        int hearts;
        int baseAge;
        int heartsAfter;
        int baseAfter; // relative to kClock0
        int nowAfter;  // "dateTimeNow", relative to kClock0
    };
    // Whole intervals are counted from the base: 1500 s give 2 and leave 300 s over. The first row
    // ends at five hearts yet keeps that remainder, because the restart from now applies to a
    // count that was already full before the refresh, as in the last row. At 10,000 s there are 16
    // intervals, but 5 are granted and the base moves by 3000 s.
    const Case cases[] = {
        {3, 1500, 5, -300, -1500}, // two hearts, the base moves by 1200
        {1, 1500, 3, -300, -1500},
        {4, 1500, 5, -300, -1500}, // capped, and the base still moves by whole intervals
        {0, 599, 0, -599, -599},
        {0, 600, 1, 0, -600},
        {0, 10'000, 5, -7'000, -10'000}, // at most five per refresh
        {2, -100, 2, 100, 100},          // a clock set backwards returns nothing
        {5, 5000, 5, 0, 0},              // full hearts: the base and the last spend restart from now
    };
    for (const Case& c : cases) {
        // Each row gets its own engine and store, so neither the surviving keeper nor the stored
        // keys of one row reach the next.
        test::FreshSdkContext fresh;
        fresh.engine.context().Clock().SetManual(kClock0);
        auto& p = fresh.engine.context().PrefsStore();
        p.SetInt("currentTimePlay", c.hearts);
        p.SetInt("dateTimeNow", kClock0 - c.baseAge);
        p.SetInt("dateTimePrev", kClock0 - c.baseAge);
        p.SetInt("dateTimePrev24h", kClock0);
        p.SetInt("is24hFree", 0);
        fresh.engine.context().Scenes().Current().CreateGameObject("S")->AddComponentWith<SaveTimePlay>(
            [](SaveTimePlay& s) { s.dayTimeToPlusPlay = kHeartInterval; });
        fresh.Frames(1);
        const std::string row =
            std::to_string(c.hearts) + " hearts, base " + std::to_string(c.baseAge) + " s old";
        EXPECT_EQ(p.GetInt("currentTimePlay"), c.heartsAfter) << row;
        EXPECT_EQ(p.GetInt("dateTimePrev") - kClock0, c.baseAfter) << row;
        EXPECT_EQ(p.GetInt("dateTimeNow") - kClock0, c.nowAfter) << row;
        EXPECT_EQ(SaveTimePlay::Instance()->currentTimePlayPrefs, c.heartsAfter) << row;
    }
}

// The clock wraps; a base at the far end of the range is read as lying in the future (as a clock
// set backwards is): nothing regenerates, and nothing overflows.
TEST_F(SaveTimePlayTest, ACorruptBaseDoesNotOverflow) {
    // With 32-bit wrapping, the time elapsed since these bases comes out as -447,483,648 and
    // -447,483,647 s. Both are negative, so no interval has passed.
    for (int base : {INT_MIN, INT_MAX}) {
        test::FreshSdkContext fresh;
        fresh.engine.context().Clock().SetManual(kClock0);
        auto& p = fresh.engine.context().PrefsStore();
        p.SetInt("currentTimePlay", 1);
        p.SetInt("dateTimeNow", kClock0);
        p.SetInt("dateTimePrev", base);
        SaveTimePlay* s =
            fresh.engine.context().Scenes().Current().CreateGameObject("S")->AddComponentWith<SaveTimePlay>(
                [](SaveTimePlay& c) { c.dayTimeToPlusPlay = kHeartInterval; });
        fresh.Frames(1);
        EXPECT_EQ(s->currentTimePlay, 1) << base;
        // The wait is the interval less the elapsed time, so a negative elapsed time makes it
        // longer than one interval.
        EXPECT_GT(s->SecondsToNextHeart(), kHeartInterval) << base;
    }
}

// The stored clock is 32 bits and wraps in January 2038: differences across the wrap stay right.
TEST_F(SaveTimePlayTest, HeartsAndUnlimitedPlayKeepCountingPastThe2038Wrap) {
    const int64_t wrap = int64_t{1} << 31; // 2038-01-19 03:14:08 UTC
    // The last hundred seconds before the wrap still fit in an int, so the base is positive while
    // the later clock readings are negative.
    const int before = static_cast<int>(wrap - 100);
    SetClock(wrap - 100);
    SaveTimePlay* s = StartWith({{"currentTimePlay", 0},
                                 {"dateTimeNow", before},
                                 {"dateTimePrev", before},
                                 {"dateTimePrev24h", before},
                                 {"is24hFree", 1}});
    EXPECT_EQ(s->currentTimePlay, 0);
    // 599 s after the base: 100 s up to the wrap and 499 s beyond it.
    SetClock(wrap + kHeartInterval - 101);
    EXPECT_LT(SaveTimePlay::CurrentDurationSince1970(), 0) << "the stored format wraps";
    EXPECT_EQ(s->SecondsToNextHeart(), -1) << "unlimited play shows no countdown";
    Refresh(s);
    EXPECT_EQ(Stored("currentTimePlay"), 0) << "one second short";
    // 1200 s after the base, which gives two hearts. Regeneration goes on during unlimited play,
    // even though matches cost nothing then.
    SetClock(wrap + 2 * kHeartInterval - 100);
    Refresh(s);
    EXPECT_EQ(Stored("currentTimePlay"), 2);
    // The two stamps lie on either side of the wrap, so they are compared through SecondsBetween.
    // A plain subtraction of the ints would overflow.
    EXPECT_EQ(SaveTimePlay::SecondsBetween(Stored("dateTimePrev"), before), 2 * kHeartInterval);
    EXPECT_TRUE(s->is24hFree);
    SetClock(wrap - 100 + kFreePeriod);
    Refresh(s);
    EXPECT_FALSE(s->is24hFree) << "the unlimited period ends past the wrap too";
    EXPECT_EQ(SaveTimePlay::SecondsBetween(Stored("dateTimePrev24h"), before), kFreePeriod);
}

// A store that lost the heart count but kept its time keys starts full, as a first start does.
TEST_F(SaveTimePlayTest, AMissingHeartCountReadsAsFullEvenWithOldTimeKeys) {
    // The base is two intervals old, but with no stored count the hearts read as 5, so there is
    // nothing to regenerate and no countdown to show.
    SaveTimePlay* s = StartWith({{"dateTimeNow", kClock0 - 2 * kHeartInterval},
                                 {"dateTimePrev", kClock0 - 2 * kHeartInterval},
                                 {"dateTimePrev24h", kClock0},
                                 {"is24hFree", 0}});
    EXPECT_EQ(s->currentTimePlay, 5);
    EXPECT_EQ(Stored("currentTimePlay"), 5);
    EXPECT_EQ(Stored("dateTimePrev"), kClock0) << "full hearts: the base restarts from now";
    EXPECT_EQ(s->SecondsToNextHeart(), -1);
}

TEST_F(SaveTimePlayTest, TheTimeToTheNextHeartCountsDownFromTheBase) {
    SaveTimePlay* s = StartWith({{"currentTimePlay", 3},
                                 {"dateTimeNow", kClock0 - 100},
                                 {"dateTimePrev", kClock0 - 100},
                                 {"dateTimePrev24h", kClock0},
                                 {"is24hFree", 0}});
    EXPECT_EQ(s->SecondsToNextHeart(), kHeartInterval - 100);
    // Exactly 600 s after the base. The countdown stops at 0 and the heart is not added until a
    // refresh runs.
    SetClock(kClock0 + kHeartInterval - 100);
    EXPECT_EQ(s->SecondsToNextHeart(), 0) << "due, not yet taken";
    s->RefreshHearts();
    EXPECT_EQ(s->currentTimePlay, 4);
    EXPECT_EQ(s->SecondsToNextHeart(), kHeartInterval);
    // The refresh moved the base to kClock0 + 500, which is now 1500 s ahead, so the wait is 600 +
    // 1500 = 2100 s.
    SetClock(kClock0 - 1000);
    EXPECT_EQ(s->SecondsToNextHeart(), kHeartInterval + kHeartInterval - 100 + 1000)
        << "a clock set backwards waits for the base";
}

TEST_F(SaveTimePlayTest, SpendingNeverGoesBelowZeroAndIsFreeDuringUnlimitedPlay) {
    SaveTimePlay* s = StartWith({{"currentTimePlay", 1},
                                 {"dateTimeNow", kClock0},
                                 {"dateTimePrev", kClock0},
                                 {"dateTimePrev24h", kClock0},
                                 {"is24hFree", 0}});
    SetClock(kClock0 + 30);
    s->MinusTimePlay();
    EXPECT_EQ(Stored("currentTimePlay"), 0);
    EXPECT_EQ(Stored("dateTimeNow"), kClock0 + 30);
    EXPECT_EQ(Stored("dateTimePrev"), kClock0) << "spending does not move the base";
    SetClock(kClock0 + 40);
    // With no heart left the count stays put, yet the time of the attempt is still stored.
    s->MinusTimePlay();
    EXPECT_EQ(Stored("currentTimePlay"), 0) << "0 stays 0";
    EXPECT_EQ(Stored("dateTimeNow"), kClock0 + 40);

    // Written straight to the store, so the keeper knows nothing of it until ShowPlayerPrefs reads
    // the values back into its fields.
    prefs().SetInt("currentTimePlay", 3);
    prefs().SetInt("is24hFree", 1);
    s->ShowPlayerPrefs();
    ASSERT_TRUE(s->is24hFree);
    SetClock(kClock0 + 50);
    s->MinusTimePlay();
    EXPECT_EQ(Stored("currentTimePlay"), 3) << "nothing is stored during unlimited play";
    // The time of the last spend stays at the earlier +40 and not +50, so a free match leaves both
    // keys alone.
    EXPECT_EQ(Stored("dateTimeNow"), kClock0 + 40);
}

TEST_F(SaveTimePlayTest, UnlimitedPlayEndsAtTheFirstRefreshOnePeriodAfterTheUnlock) {
    SaveTimePlay* s = StartWith({{"currentTimePlay", 5},
                                 {"dateTimeNow", kClock0},
                                 {"dateTimePrev", kClock0},
                                 {"dateTimePrev24h", kClock0},
                                 {"is24hFree", 1}});
    ASSERT_TRUE(s->is24hFree);
    // One second short of the period keeps unlimited play running. Reaching the full period ends
    // it and moves the stored start forward by one period.
    SetClock(kClock0 + kFreePeriod - 1);
    Refresh(s);
    EXPECT_TRUE(s->is24hFree);
    EXPECT_EQ(Stored("dateTimePrev24h"), kClock0);
    SetClock(kClock0 + kFreePeriod);
    Refresh(s);
    EXPECT_FALSE(s->is24hFree);
    EXPECT_EQ(Stored("is24hFree"), 0);
    EXPECT_EQ(Stored("dateTimePrev24h"), kClock0 + kFreePeriod);
}

TEST_F(SaveTimePlayTest, ElevenPeriodsAfterTheUnlockTheStartAdvancesByTenOnly) {
    SaveTimePlay* s = StartWith({{"currentTimePlay", 5},
                                 {"dateTimeNow", kClock0},
                                 {"dateTimePrev", kClock0},
                                 {"dateTimePrev24h", kClock0},
                                 {"is24hFree", 1}});
    // A single refresh advances the start by at most ten periods, so one of the eleven remains
    // uncounted. The flag is cleared all the same.
    SetClock(kClock0 + 11 * kFreePeriod);
    Refresh(s);
    EXPECT_EQ(Stored("dateTimePrev24h"), kClock0 + 10 * kFreePeriod);
    EXPECT_EQ(Stored("is24hFree"), 0);
    EXPECT_FALSE(s->is24hFree);
}

TEST_F(SaveTimePlayTest, TheFirstKeeperWinsAndSurvivesSceneLoads) {
    SaveTimePlay* first = StartWith({});
    // Two rivals are tried: this one in the same scene and another built by the scene loaded
    // below. Neither gets the test's interval, so finding 600 at the end shows that the first
    // keeper's settings were kept.
    Make("Second")->AddComponent<SaveTimePlay>();
    engine.context().Scenes().Register(1, "Match", [](engine::Scene& scene) {
        scene.CreateGameObject("SaveTimePlay")->AddComponent<SaveTimePlay>();
    });
    engine.context().Scenes().LoadScene(1);
    Frames(2);
    EXPECT_EQ(SaveTimePlay::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<SaveTimePlay>().size(), 1u);
    EXPECT_EQ(first->dayTimeToPlusPlay, kHeartInterval) << "the survivor keeps its state";
}

} // namespace
