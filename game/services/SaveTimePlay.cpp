/*
 * Counts hearts and times their return, with the preference store as the lasting copy and the
 * fields as the working one. LoadDayTime reads the clock and the time bases into fields,
 * CheckPLusTimePlay and ChecFreeTimePlay compare those fields and write what changed, and
 * ShowPlayerPrefs reads the store back. The checks don't read the clock themselves, so LoadDayTime
 * has to run before them.
 */
#include "game/services/SaveTimePlay.hpp"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/PlayClock.hpp"
#include "engine/core/Prefs.hpp"

namespace {
struct SaveTimePlayStatics {
    engine::Ref<SaveTimePlay> instance;
};
engine::Prefs& Store() {
    return engine::Context::Current().PrefsStore();
}
} // namespace

SaveTimePlay* SaveTimePlay::Instance() {
    return engine::ContextLocal<SaveTimePlayStatics>().instance.Get();
}

int SaveTimePlay::CurrentDurationSince1970() {
    return static_cast<int>(static_cast<int32_t>(engine::Context::Current().Clock().Now()));
}

// Unsigned subtraction wraps where signed subtraction would overflow: from 2147483647 to
// -2147483648 gives 1 second.
int SaveTimePlay::SecondsBetween(int later, int earlier) {
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

int SaveTimePlay::Later(int time, int seconds) {
    return static_cast<int32_t>(static_cast<uint32_t>(time) + static_cast<uint32_t>(seconds));
}

void SaveTimePlay::Awake() {
    auto& s = engine::ContextLocal<SaveTimePlayStatics>();
    if (!s.instance) {
        s.instance = this;
        m_registered = true;
    } else if (s.instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
}

void SaveTimePlay::Start() {
    // Keeps a duplicate that is being destroyed from writing to the store.
    if (!m_registered || IsDestroyed()) return;
    engine::Prefs& p = Store();
    // A missing count reads as full, whether or not the time keys exist (a store that lost only
    // this key must not fall back to the hearts regenerated since an old base).
    if (!p.HasKey(kCurrentTimePlay)) {
        currentTimePlay = totalTimePlay;
        p.SetInt(kCurrentTimePlay, totalTimePlay);
    } else {
        currentTimePlay = p.GetInt(kCurrentTimePlay);
    }
    // Needs currentTimePlay loaded already, because it compares it with the total.
    LoadDayTime();
    if (!p.HasKey(kIs24hFree)) p.SetInt(kIs24hFree, 0);
    // A stored count above the total is left alone here, since PlusTimePlay would cut it: 7 with a
    // total of 5 becomes min(5, 8) = 5.
    if (totalTimePlay >= currentTimePlay) CheckPLusTimePlay();
    ChecFreeTimePlay();
    ShowPlayerPrefs();
}

void SaveTimePlay::LoadDayTime() {
    engine::Prefs& p = Store();
    currentDate = CurrentDurationSince1970();
    if (p.HasKey(kDateTimeNow) && p.HasKey(kDateTimePrev)) {
        // Time spent with full hearts must not count towards the next one. With a base of 1000 and
        // a heart spent at 5000, the old base would return hearts at once; LoadScene refreshes
        // before it charges, so the base is 5000 by then.
        if (currentTimePlay == totalTimePlay) {
            p.SetInt(kDateTimeNow, currentDate);
            p.SetInt(kDateTimePrev, currentDate);
        }
    } else {
        // First start: the base begins now. (Storing 0, the 1970 epoch, would make every refresh
        // return the hearts spent until the base first caught up with the clock.)
        if (!p.HasKey(kDateTimeNow)) p.SetInt(kDateTimeNow, currentDate);
        if (!p.HasKey(kDateTimePrev)) p.SetInt(kDateTimePrev, currentDate);
    }
    oldDate = p.GetInt(kDateTimePrev);
    if (!p.HasKey(kDateTimePrev24h)) p.SetInt(kDateTimePrev24h, currentDate);
    oldDate24h = p.GetInt(kDateTimePrev24h);
}

// With 2 hearts of 5, a base of 1000, the clock at 2300 and 600 seconds per heart, two passes give
// 4 hearts and a base of 2200; the 100 seconds left over count towards the next heart. Since
// hearts never fall below 0, totalTimePlay passes are enough to fill them. A clock set back before
// the base gives a negative span and returns nothing.
void SaveTimePlay::CheckPLusTimePlay() {
    for (int i = 0; i < totalTimePlay; ++i) {
        if (SecondsBetween(currentDate, oldDate) >= dayTimeToPlusPlay) {
            oldDate = Later(oldDate, dayTimeToPlusPlay);
            Store().SetInt(kDateTimePrev, oldDate);
            PlusTimePlay();
        }
    }
}

void SaveTimePlay::PlusTimePlay() {
    currentTimePlay = std::min(totalTimePlay, currentTimePlay + 1);
    Store().SetInt(kCurrentTimePlay, currentTimePlay);
}

void SaveTimePlay::MinusTimePlay() {
    // Tests the field as last read from the store, so play stays free until ShowPlayerPrefs picks
    // up the end of the period.
    if (is24hFree) return;
    engine::Prefs& p = Store();
    currentTimePlay = std::max(0, currentTimePlay - 1);
    p.SetInt(kCurrentTimePlay, currentTimePlay);
    currentDate = CurrentDurationSince1970();
    // The regeneration base is left alone, so a heart already on its way keeps its due time: base
    // 1000, spent at 1300, still due at 1600.
    if (p.HasKey(kDateTimeNow) && p.HasKey(kDateTimePrev)) p.SetInt(kDateTimeNow, currentDate);
}

// Runs whether or not unlimited play is on. From a start of 0 with the clock at 200000 and a
// period of 86400, the start moves to 172800. Only the stored flag is cleared; is24hFree follows
// in ShowPlayerPrefs.
void SaveTimePlay::ChecFreeTimePlay() {
    for (int i = 0; i < 10; ++i) {
        if (SecondsBetween(currentDate, oldDate24h) >= dayTimeToResetFree) {
            oldDate24h = Later(oldDate24h, dayTimeToResetFree);
            Store().SetInt(kDateTimePrev24h, oldDate24h);
            Store().SetInt(kIs24hFree, 0);
        }
    }
}

void SaveTimePlay::ShowPlayerPrefs() {
    engine::Prefs& p = Store();
    currentTimePlay = p.GetInt(kCurrentTimePlay);
    currentTimePlayPrefs = currentTimePlay;
    dateTimeNowPrefs = p.GetInt(kDateTimeNow);
    dateTimePrevPrefs = p.GetInt(kDateTimePrev);
    dateTimePrev24h = p.GetInt(kDateTimePrev24h);
    // Any stored value other than 1 means that play is not unlimited.
    is24hFree = p.GetInt(kIs24hFree) == 1;
}

void SaveTimePlay::RefreshHearts() {
    LoadDayTime();
    CheckPLusTimePlay();
    ShowPlayerPrefs();
}

int SaveTimePlay::SecondsToNextHeart() const {
    if (is24hFree || currentTimePlay >= totalTimePlay || dayTimeToPlusPlay <= 0) return -1;
    // Computed in 64 bits because a clock far behind the base gives a large negative span, and
    // subtracting that could overflow an int. With a base of 1000 and 600 seconds per heart, 1250
    // gives 350, and 1700 gives -100, clamped to 0 for a heart that is due.
    const int64_t left =
        static_cast<int64_t>(dayTimeToPlusPlay) - SecondsBetween(CurrentDurationSince1970(), oldDate);
    return static_cast<int>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

int SaveTimePlay::TickHearts() {
    // Only 0 means due, as -1 stands for no wait at all. At 1700 with a base of 1000 the refresh
    // moves the base to 1600, and the second call returns 500, or -1 if that heart filled the
    // count.
    if (SecondsToNextHeart() == 0) RefreshHearts();
    return SecondsToNextHeart();
}

void SaveTimePlay::LoadPlusPlayTime() {
    // Uses the clock reading of the last LoadDayTime; LoadScene takes a new reading and checks
    // again right after.
    if (totalTimePlay >= currentTimePlay) CheckPLusTimePlay();
}

// Writes only the start time, not the flag. oldDate24h keeps its old value until the next
// LoadDayTime, so that must run before ChecFreeTimePlay or the new period is measured from the old
// start.
void SaveTimePlay::SaveDateTime24hFree() {
    Store().SetInt(kDateTimePrev24h, CurrentDurationSince1970());
}

void SaveTimePlay::Inspect(engine::Inspector& in) {
    engine::Publish(in, "totalTimePlay", totalTimePlay);
    engine::Publish(in, "currentTimePlay", currentTimePlay);
    engine::Publish(in, "currentDate", currentDate);
    engine::Publish(in, "oldDate", oldDate);
    engine::Publish(in, "oldDate24h", oldDate24h);
    engine::Publish(in, "dayTimeToPlusPlay", dayTimeToPlusPlay);
    engine::Publish(in, "dayTimeToResetFree", dayTimeToResetFree);
    engine::Publish(in, "is24hFree", is24hFree);
    engine::Publish(in, "currentTimePlayPrefs", currentTimePlayPrefs);
    engine::Publish(in, "dateTimeNowPrefs", dateTimeNowPrefs);
    engine::Publish(in, "dateTimePrevPrefs", dateTimePrevPrefs);
    engine::Publish(in, "dateTimePrev24h", dateTimePrev24h);
    // Each action runs one step alone, so the order rules apply here too: LoadDayTime first for a
    // current clock, ShowPlayerPrefs last to refresh the copies.
    engine::PublishAction(in, "MinusTimePlay", [this] { MinusTimePlay(); });
    engine::PublishAction(in, "PlusTimePlay", [this] { PlusTimePlay(); });
    engine::PublishAction(in, "LoadPlusPlayTime", [this] { LoadPlusPlayTime(); });
    engine::PublishAction(in, "LoadDayTime", [this] { LoadDayTime(); });
    engine::PublishAction(in, "CheckPLusTimePlay", [this] { CheckPLusTimePlay(); });
    engine::PublishAction(in, "ChecFreeTimePlay", [this] { ChecFreeTimePlay(); });
    engine::PublishAction(in, "ShowPlayerPrefs", [this] { ShowPlayerPrefs(); });
    engine::PublishAction(in, "RefreshHearts", [this] { RefreshHearts(); });
    engine::PublishComputed(in, "SecondsToNextHeart", [this] { return SecondsToNextHeart(); });
    engine::PublishAction(in, "SaveDateTime24hFree", [this] { SaveDateTime24hFree(); });
}
