#pragma once
// Game time of the running context. The frame loop (Engine::Frame) advances it; nothing else reads
// the wall clock (the play-time clock of PlayClock aside).
//
// - Scaled time advances by `unscaledDelta * timeScale`; a time scale of 0 pauses the game: no fixed
//   steps run and scaled waits stand still.
// - During FixedUpdate, DeltaTime() returns FixedDeltaTime() so that code written for either phase
//   reads the step it runs in.
#include <cstdint>

namespace engine {

class TimeState {
public:
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // A frame longer than this (scaled) is clamped, as a hitch must not teleport the game.
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxFixedStepsPerFrame = 8;

    double time = 0;         // scaled seconds since start, at the start of this frame
    double unscaledTime = 0; // unscaled seconds since start
    double fixedTime = 0;    // scaled time of the last fixed step
    float deltaTime = 0;     // scaled length of this frame
    float unscaledDeltaTime = 0;
    uint64_t frameCount = 0; // frames begun so far; the first frame is 1
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

// Static accessors over the current context's TimeState.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float s);
    static float TimeScale();
    static void SetTimeScale(float s);
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    static uint64_t FrameCount();
};

} // namespace engine
