#pragma once
// Runs scenario scripts: each in a fresh headless session (HeadlessSession.hpp) with the script's
// seed, frame step, clock, prefs, language and ads, on the scene it names.
//
// Steps run in order. Expectations (expect, until) each give one outcome, pass or fail, and the run
// goes on after a failed one. An action that cannot be done (a tap on a button a player could not
// tap, a select that finds nothing, a set or call the inspector refuses, a frame that throws) gives
// a failed outcome and stops the scenario there. At the end every error-level log line that no
// {"expect": {"log": …, "level": "error"}} matched is a failed outcome of its own. When anything
// failed, a screenshot, the object tree and the input state are saved as failure artifacts.
//
// Output files (screenshot and dump steps, failure artifacts) go to the artifacts folder when one is
// given, else next to the script.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Scenario.hpp"
#include "engine/automation/ScenarioHooks.hpp"

namespace engine::automation {

class HeadlessSession;

struct Outcome {
    std::optional<size_t> step; // index in "steps"; none for end-of-run checks
    std::string description;    // what was expected, e.g. `Canvas/Label (Label) .text equals "1"`
    bool passed = false;
    std::string detail; // the actual value, or the reason it could not be checked
};

struct ScenarioResult {
    std::string file;
    bool badScript = false;
    std::string badReason; // the whole message, naming the file and the step
    std::vector<Outcome> outcomes;
    std::optional<std::string> stopped; // why the scenario stopped before its last step
    std::vector<std::string> artifacts; // files written on failure
    double wallSeconds = 0;

    size_t Passed() const;
    size_t Failed() const;
    // The printed form of an outcome: "PASS file steps[3] description (detail)".
    std::string Line(const Outcome& o) const;
};

struct RunnerOptions {
    std::string artifactsDir;    // empty: next to each script
    std::ostream* out = nullptr; // outcome lines as they happen
    // Called once the session of a scenario exists, before its scene loads (a window attaches here).
    std::function<void(HeadlessSession&)> onSession;
    // Wall-clock seconds a scenario may run before it is stopped with a failed outcome (0: no limit).
    double timeoutSeconds = kDefaultScriptTimeoutSeconds;
};

class ScenarioRunner {
public:
    explicit ScenarioRunner(ScenarioHooks& hooks, RunnerOptions options = {});

    ScenarioResult Run(const Scenario& scenario);
    // Loads, validates and runs a script file; a bad script comes back with `badScript` set and
    // nothing run.
    ScenarioResult RunFile(const std::string& path);

private:
    ScenarioHooks& m_hooks;
    RunnerOptions m_options;
};

} // namespace engine::automation
