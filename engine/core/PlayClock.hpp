#pragma once
// The play-time clock: whole seconds since 1970-01-01 UTC. Hearts regenerate against it. The
// window build reads the system clock; tests, scenarios and simulations set a manual clock that
// only moves when told (scenario `advance` moves it with the game's unscaled time).
#include <cstdint>
#include <optional>

namespace engine {

class PlayClock {
public:
    // Seconds since 1970, truncated toward zero.
    int64_t Now() const;
    void SetManual(int64_t secondsSince1970);
    void UseSystemClock() {
        m_manual.reset();
        m_fraction = 0;
    }
    bool IsManual() const { return m_manual.has_value(); }
    // Moves a manual clock on by `seconds` (fractions accumulate); no effect on the system clock.
    void Advance(double seconds);

private:
    std::optional<int64_t> m_manual;
    double m_fraction = 0;
};

} // namespace engine
