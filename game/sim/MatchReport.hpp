#pragma once
// The report of one simulated match: a row per wave as the match controller and the ghost played
// it, how the match ended, and the run's figures. Written as JSON (one object, or one line of a
// batch) and as a text table.
//
// Outcome names follow the ghost's state: Win (the ghost broke the bed: the sleeper lost the wave),
// Fail (the ghost was killed), escaped (its time ran out, or its path ended, while the sleeper lay in
// bed).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/sim/PlayerInput.hpp"
#include "game/sim/SimOptions.hpp"

namespace sim {

enum class WaveOutcome { Win, Fail, Escaped };
const char* WaveOutcomeName(WaveOutcome outcome);
std::optional<WaveOutcome> ParseWaveOutcome(std::string_view text);

struct WaveRecord {
    int wave = 0;          // 1-based, in play order
    float ghostHealth = 0; // the ghost's health when the wave was announced
    float ghostDamage = 0; // its damage per hit
    float timeLimit = 0;   // seconds of the ghost's first attack of the wave
    WaveOutcome outcome = WaveOutcome::Escaped;
    double seconds = 0; // game seconds from the ghost setting off to the outcome
    int coins = 0;      // the sleeper's coins and energy at the outcome
    int energy = 0;
    std::vector<std::string> items; // records standing in the sleeper's room (slot order)
    bool revived = false;           // a lost wave the sleeper revived from
};

// Second mode: one computer sleeper, and the game seconds at which its door broke and it died
// (-1: not in this match).
struct SleeperRecord {
    std::string roomId;
    double doorBrokeAt = -1;
    double diedAt = -1;
    int levelAtKill = 0; // the ghost's level when the sleeper died
};

// Second mode: the match at the end of one minute of game time.
struct MinuteRecord {
    int minute = 0;
    int ghostLevel = 0;
    float ghostHealth = 0;
    int ghostCoins = 0;
    int deaths = 0;                                     // the ghost's deaths so far
    int sleeperCoins = 0, sleeperEnergy = 0, items = 0; // summed over the sleepers
};

// How the match ended.
enum class MatchEnd {
    Completed, // every wave asked for was played
    Lost,      // first mode: the ghost won a wave and no revive followed (none offered, or not
               // taken); second mode: the ghost died and was not revived
    Won,       // second mode: every sleeper was killed
    Timeout,   // second mode: the minutes asked for ran out
    Stalled,   // nothing happened for too long (a strategy that never reached a wave, say)
    Failed,    // the match could not be set up (see `endDetail`)
};
const char* MatchEndName(MatchEnd end);

struct MatchReport {
    int mode = 1;
    std::string strategy;
    uint64_t seed = 1;
    double frameStep = 1.0 / 60.0;
    AdsMode ads = AdsMode::Watch;
    std::vector<TunableSetting> settings;
    int wavesAsked = 0;
    std::vector<WaveRecord> waves;
    MatchEnd end = MatchEnd::Completed;
    std::string endDetail;
    uint64_t frames = 0;
    uint64_t inputs = 0;              // taps, drags and joystick changes the strategy made
    double simulatedSeconds = 0;      // unscaled seconds of the simulated frames
    double wallSeconds = 0;           // wall-clock seconds the run took (not part of determinism)
    std::vector<InputEvent> inputLog; // every input, when the run recorded them
    // Second mode.
    int minutesAsked = 0;
    std::vector<SleeperRecord> sleepers;
    std::vector<MinuteRecord> minutes;
    int deaths = 0, revives = 0;
    double wonAt = -1; // game seconds at which the last sleeper died (-1: not won)

    // Sleepers killed (second mode).
    int Kills() const;

    // Waves the sleeper survived (outcome Fail or escaped).
    int Survived() const;
    int Count(WaveOutcome outcome) const;

    // The report as JSON. With `withWall` false the wall-clock field is left out, so the text is
    // identical for identical matches.
    nlohmann::ordered_json ToJson(bool withWall = true) const;
    // The report a ToJson line holds, as far as summaries need it (waves, sleepers, minutes, end,
    // figures; not the input log). Nothing, with the reason in `error`, for a line that is not one.
    static std::optional<MatchReport> FromJson(const nlohmann::json& j, std::string& error);
    // The wave table and a summary, for a terminal.
    std::string ToText() const;
};

} // namespace sim
