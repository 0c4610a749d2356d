/*
 * Serves the current context's time values through static calls, and keeps a whole-second clock
 * that follows the system clock until it is set by hand.
 */
#include "engine/core/Time.hpp"

#include <chrono>
#include <cmath>

#include "engine/core/Context.hpp"
#include "engine/core/PlayClock.hpp"

namespace engine {

static TimeState& T() {
    return Context::Current().Time();
}

float Time::DeltaTime() {
    TimeState& t = T();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float s) {
    // A zero, negative or NaN step falls back to 0.02, so the stored step is above zero.
    T().fixedDeltaTime = s > 0 ? s : 0.02f;
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float s) {
    T().timeScale = s < 0 ? 0 : s;
}
double Time::TimeSinceStart() {
    return T().time;
}
double Time::UnscaledTimeSinceStart() {
    return T().unscaledTime;
}
uint64_t Time::FrameCount() {
    return T().frameCount;
}

int64_t PlayClock::Now() const {
    if (m_manual) return *m_manual;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void PlayClock::SetManual(int64_t s) {
    m_manual = s;
    m_fraction = 0;
}

void PlayClock::Advance(double seconds) {
    if (!m_manual) return;
    m_fraction += seconds;
    double whole = std::floor(m_fraction);
    *m_manual += static_cast<int64_t>(whole);
    m_fraction -= whole;
}

} // namespace engine
