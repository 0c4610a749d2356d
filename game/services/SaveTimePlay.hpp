#pragma once
// Play-time hearts and unlimited play. Starting a match costs one heart; the user holds at most
// `totalTimePlay`; spent hearts come back one per `dayTimeToPlusPlay` seconds of real time, counted
// against the play-time clock (engine::Context::Clock(), seconds since 1970) and kept in the
// preference store, so regeneration goes on while the game is closed. Unlimited play (unlocked by
// UnlimitedPanel) makes matches free for `dayTimeToResetFree` seconds.
//
// Stored keys (32-bit integers): "currentTimePlay" hearts left; "dateTimeNow" time of the last
// spent heart; "dateTimePrev" regeneration base; "dateTimePrev24h" start of the unlimited period;
// "is24hFree" 1 while unlimited play is on.
//
// One instance for the whole run: the first created wins and survives scene loads; a later one
// destroys its own scene object. Main thread only.
#include <cstdint>

#include "engine/core/Component.hpp"

class SaveTimePlay : public engine::Component {
public:
    ENGINE_COMPONENT(SaveTimePlay, engine::Component)

    static constexpr const char* kCurrentTimePlay = "currentTimePlay";
    static constexpr const char* kDateTimeNow = "dateTimeNow";
    static constexpr const char* kDateTimePrev = "dateTimePrev";
    static constexpr const char* kDateTimePrev24h = "dateTimePrev24h";
    static constexpr const char* kIs24hFree = "is24hFree";

    // The registered instance, or nullptr.
    static SaveTimePlay* Instance();
    // Whole seconds since 1970 UTC on the play-time clock, truncated to a signed 32-bit integer
    // (it wraps to negative values in January 2038; the stored keys keep that format).
    static int CurrentDurationSince1970();
    // Seconds from `earlier` to `later`, two readings of that clock: taken modulo 2^32, so the
    // difference stays right across the wrap (for spans under 68 years either way).
    static int SecondsBetween(int later, int earlier);
    // `time` moved on by `seconds` on the same wrapping clock.
    static int Later(int time, int seconds);

    int totalTimePlay = 5;
    int currentTimePlay = 0;
    int currentDate = 0;            // seconds since 1970, as last read
    int oldDate = 0;                // regeneration base
    int oldDate24h = 0;             // start of the unlimited period
    int dayTimeToPlusPlay = 600;    // seconds per regenerated heart (set in the scene)
    int dayTimeToResetFree = 86400; // seconds of unlimited play (set in the scene)
    bool is24hFree = false;
    // Copies of the stored values as last read; the heart counter shows currentTimePlayPrefs.
    int currentTimePlayPrefs = 0;
    int dateTimeNowPrefs = 0;
    int dateTimePrevPrefs = 0;
    int dateTimePrev24h = 0;

    void Awake() override;
    // First frame: creates missing keys (the clock's current time under missing time keys), then
    // regenerates, ends an elapsed unlimited period and reads the store back.
    void Start() override;
    void Inspect(engine::Inspector& in) override;

    // Spends a heart (nothing during unlimited play); hearts never fall below 0.
    void MinusTimePlay();
    // One heart back, at most `totalTimePlay`.
    void PlusTimePlay();
    // Before the home scene: regenerates when hearts may be missing.
    void LoadPlusPlayTime();
    // Reads the clock; with full hearts the regeneration base restarts from now.
    void LoadDayTime();
    // Returns one heart per whole interval since the base (at most `totalTimePlay` per call) and
    // moves the base by whole intervals.
    void CheckPLusTimePlay();
    // Ends unlimited play once a whole period has passed since it began (advancing the period start
    // by at most 10 periods per call).
    void ChecFreeTimePlay();
    // Reads every stored value back into the fields.
    void ShowPlayerPrefs();
    // Regeneration only, as a refresh does it (clock, hearts due, fields read back), without ending
    // unlimited play: what a Play check and the ticking heart counter need.
    void RefreshHearts();
    // Seconds until the next heart comes back on the current clock; -1 when the hearts are full or
    // play is unlimited.
    int SecondsToNextHeart() const;
    // For counters on screen: takes a heart that is due (RefreshHearts, the only write), then
    // returns SecondsToNextHeart().
    int TickHearts();
    // Stores the clock's time as the start of the unlimited period.
    void SaveDateTime24hFree();

private:
    bool m_registered = false;
};
