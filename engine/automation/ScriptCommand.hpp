#pragma once
// `somnivore script FILE…`: validates every script, runs the valid ones in order (each in a fresh
// session), prints one line per outcome and a closing "N passed, M failed" line, and writes JUnit
// XML when asked. A directory argument stands for the *.json files in it, in name order.
//
// Exit status: 2 when any script is bad (it is reported with its step index and reason and not
// run), else 1 when any outcome failed, else 0.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/automation/Scenario.hpp"
#include "engine/automation/ScenarioHooks.hpp"

namespace engine::automation {

class HeadlessSession;

struct ScriptOptions {
    std::vector<std::string> files;
    std::string junitPath;    // empty: no report
    std::string artifactsDir; // empty: output next to each script
    std::function<void(HeadlessSession&)> onSession;
    double timeoutSeconds = kDefaultScriptTimeoutSeconds; // wall clock, per script; 0: none
};

class ScriptCommand {
public:
    static constexpr int kAllPassed = 0;
    static constexpr int kSomeFailed = 1;
    static constexpr int kBadScript = 2;

    static int Run(const ScriptOptions& options, ScenarioHooks& hooks, std::ostream& out);
    // Files and directories -> script files (directories expanded to their *.json, sorted); names
    // that exist as neither stay as given, so that loading reports them.
    static std::vector<std::string> ExpandFiles(const std::vector<std::string>& args);
};

} // namespace engine::automation
