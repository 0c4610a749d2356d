#pragma once
// An autoplay strategy: a player of the first mode, written as a small class over PlayerView (what
// a player sees) and PlayerInput (the joystick and the pointer). It never writes game state.
//
// The match driver calls Think between frames, never while a gesture (a tap, a drag) is under way,
// and asks again once the seconds it returns have passed (unscaled seconds: a paused game still
// gets its clicks); 0 means before the next frame. Strategies are made fresh for every match, on
// the match's thread, by name from the StrategyRegistry.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/sim/PlayerInput.hpp"
#include "game/sim/PlayerView.hpp"

namespace sim {

class Strategy {
public:
    virtual ~Strategy() = default;
    // Seconds until the driver asks again.
    virtual double Think(const PlayerView& view, PlayerInput& input) = 0;

    // The match's seed, given before the first Think. A strategy draws its own variation (a
    // player's reaction times, say) from Random(), never from the game's random numbers, so that
    // the same seed plays the same match and different seeds play different ones.
    void SetSeed(uint64_t seed) { m_rng.seed(seed ^ 0x9E3779B97F4A7C15ull); }

protected:
    // A number in [low, high), from the strategy's own generator.
    double Random(double low, double high) {
        return low + (high - low) * static_cast<double>(m_rng() >> 11) * 0x1.0p-53;
    }

private:
    std::mt19937_64 m_rng{0x9E3779B97F4A7C15ull};
};

// Strategies by mode and name. The built-in ones (first mode: idle, greedy, economist; second
// mode: idle, hunter, shopper) are always there; tools and
// tests may add their own for the life of the process (before any match starts).
class StrategyRegistry {
public:
    using Factory = std::function<std::unique_ptr<Strategy>()>;
    struct Entry {
        std::string name;
        std::string summary; // one line for --help and the docs
        Factory make;
        int mode = 1; // the game mode it plays
    };

    static void Add(std::string name, std::string summary, Factory make, int mode = 1);
    // A fresh strategy of `mode`, or nullptr for an unknown name.
    static std::unique_ptr<Strategy> Make(const std::string& name, int mode = 1);
    static bool Has(const std::string& name, int mode = 1);
    // Every strategy (mode 0), or those of one mode.
    static std::vector<Entry> List(int mode = 0);
};

} // namespace sim
