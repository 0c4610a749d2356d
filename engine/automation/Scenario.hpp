#pragma once
// A scenario script, parsed and validated as a whole before anything runs (docs/scenarios.md has
// the format). Parsing never touches a running game: a script is bad (unknown key, wrong type, a
// {"ref"} to a name no earlier step binds, an unsafe output name) before its first step runs.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/Selection.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"

namespace engine::automation {

using Json = nlohmann::json;

// Bounds that make every script finish: a step (advance, frames, until's timeout, a held
// joystick) asks for at most kMaxStepFrames frames of the script's frame step, and the frame step
// is at least kMinFrameStep seconds. A script beyond them is bad before anything runs. Each script
// also runs under a wall-clock limit (RunnerOptions::timeoutSeconds, `script --timeout`).
inline constexpr int64_t kMaxStepFrames = 1'000'000;
inline constexpr double kMinFrameStep = 0.001;
inline constexpr double kDefaultScriptTimeoutSeconds = 600;

// The local ad network's settings for one scenario; absent means these defaults.
struct ScenarioAds {
    bool interstitial = true;               // interstitials fill
    bool rewarded = true;                   // rewarded ads fill
    std::string rewardedOutcome = "reward"; // "reward" or "skip"
    double loadSeconds = 0;
    double showSeconds = 2;
};

struct Comparison {
    enum class Kind { Equals, Near, Gte, Lte, Contains };
    Kind kind = Kind::Equals;
    Json operand;
    double tolerance = 1e-6; // Near only
};

// How many matching log lines, sounds or events are expected since the last mark.
struct CountRule {
    bool exact = false; // exactly `n`, else at least `n`
    int64_t n = 1;
};

struct Expectation {
    enum class Subject { Property, Active, Log, Sound, Event, Prefs, Scene };
    Subject subject = Subject::Property;
    Selector select;               // Property, Active
    std::string property;          // Property
    Comparison compare;            // Property, Prefs
    bool active = true;            // Active: expected activeInHierarchy
    std::string text;              // Log: substring; Sound: clip; Event: name; Prefs: key
    std::optional<LogLevel> level; // Log: only lines of exactly this level
    Json params = Json::object();  // Event: subset of the event's parameters
    CountRule count;               // Log, Sound, Event
    int scene = 0;                 // Scene: expected build index
    bool negate = false;           // "not": true

    std::string Describe() const;
};

namespace steps {
struct Advance {
    double seconds = 0;
};
struct Frames {
    int64_t count = 0;
};
struct Until {
    Expectation expect;
    double timeout = 10;
};
struct Tap {
    Selector select;
};
struct Joystick {
    Vec2 axis;
    double seconds = 0;
};
struct Pointer {
    enum class Action { Down, Move, Up };
    Action action = Action::Down;
    Vec2 position;
};
struct Back {}; // the player presses "back" (Escape, a phone's back button)
struct Set {
    Selector select;
    std::string property;
    Json value;
};
struct Call {
    Selector select;
    std::string action;
    Json args = Json::array();
};
struct Expect {
    Expectation expect;
};
struct Mark {
    std::string name;
};
struct Screenshot {
    std::string file; // relative to the output folder
};
struct Dump {
    std::string file; // relative to the output folder
};
} // namespace steps

using StepAction = std::variant<steps::Advance, steps::Frames, steps::Until, steps::Tap, steps::Joystick,
                                steps::Pointer, steps::Back, steps::Set, steps::Call, steps::Expect,
                                steps::Mark, steps::Screenshot, steps::Dump>;

struct Step {
    size_t index = 0; // position in "steps"
    StepAction action;
    std::string Describe() const;
};

struct Scenario {
    std::string file; // the script's path as given
    std::string description;
    int scene = 0;
    uint64_t seed = 1;
    double frameStep = 1.0 / 60.0; // unscaled seconds per frame
    int64_t clock = 1'700'000'000; // play-time clock at the start, seconds since 1970
    std::map<std::string, int> prefs;
    std::string language = "English";
    ScenarioAds ads;
    std::vector<Step> steps;
};

// A bad script: `step` is the index in "steps" when the fault is inside one.
class ScriptError : public std::runtime_error {
public:
    ScriptError(std::string file, std::optional<size_t> step, std::string reason);
    const std::string& file() const { return m_file; }
    std::optional<size_t> step() const { return m_step; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_file;
    std::optional<size_t> m_step;
    std::string m_reason;
};

// Parses and validates a whole script; throws ScriptError.
Scenario ParseScenario(std::string_view text, const std::string& file);
// Reads and parses a script file; a missing or unreadable file is a ScriptError too.
Scenario LoadScenario(const std::string& path);

// Whether `name` is safe as an output file name: relative, no "..", no empty or "." segment.
bool SafeOutputName(std::string_view name);

// Where output `name` (a SafeOutputName) of the folder `folder` is written: the folders on the way
// are created, and a symbolic link on the way or in the file's place is followed only when it
// stays inside the folder. Nothing (and `error` says why) when the name would lead out of it.
std::optional<std::string> ResolveOutputPath(const std::string& folder, const std::string& name,
                                             std::string& error);

} // namespace engine::automation
