/*
 * Runs a batch of scenario scripts and turns the results into printed totals, an optional JUnit
 * report and an exit code. The arguments are expanded to files, all of them are parsed, and then
 * the valid ones run one after another through a single ScenarioRunner. A bad script does not keep
 * the others from running, but it decides the exit code.
 */
#include "engine/automation/ScriptCommand.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "engine/automation/JUnitReport.hpp"
#include "engine/automation/ScenarioRunner.hpp"

namespace engine::automation {

namespace fs = std::filesystem;

// Keeps the order of the arguments and looks only at the top level of a folder. A path that is not
// a folder, even a missing one, is passed on as it stands and left for the loader to judge.
std::vector<std::string> ScriptCommand::ExpandFiles(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const std::string& a : args) {
        std::error_code ec;
        if (fs::is_directory(a, ec)) {
            std::vector<std::string> found;
            for (const auto& e : fs::directory_iterator(a, ec))
                if (e.is_regular_file(ec) && e.path().extension() == ".json")
                    found.push_back(e.path().string());
            // Directory iteration has no defined order; sorting gives the same run order each
            // time.
            std::sort(found.begin(), found.end());
            out.insert(out.end(), found.begin(), found.end());
        } else {
            out.push_back(a);
        }
    }
    return out;
}

int ScriptCommand::Run(const ScriptOptions& options, ScenarioHooks& hooks, std::ostream& out) {
    std::vector<std::string> files = ExpandFiles(options.files);
    std::vector<ScenarioResult> results;
    std::vector<std::optional<Scenario>> parsed;
    size_t bad = 0;
    if (files.empty()) {
        out << "BAD  no scenario files given" << std::endl;
        ++bad;
    }
    auto refuse = [&](const std::string& file, const std::string& reason) {
        // The empty entry makes the run loop skip this file, while its result still reaches the
        // report.
        parsed.emplace_back(std::nullopt);
        ScenarioResult r;
        r.file = file;
        r.badScript = true;
        r.badReason = reason;
        out << "BAD  " << r.badReason << std::endl;
        results.push_back(std::move(r));
        ++bad;
    };
    // Every script is validated before any runs.
    for (const std::string& f : files) {
        try {
            parsed.emplace_back(LoadScenario(f));
        } catch (const ScriptError& e) {
            refuse(f, e.what());
        } catch (const std::exception& e) {
            // Whatever else a file makes the reader raise, it is that file's fault, not the batch's.
            refuse(f, f + ": " + e.what());
        }
    }
    RunnerOptions ro;
    ro.artifactsDir = options.artifactsDir;
    ro.out = &out;
    ro.onSession = options.onSession;
    ro.timeoutSeconds = options.timeoutSeconds;
    ScenarioRunner runner(hooks, ro);
    for (const auto& sc : parsed) {
        if (!sc) continue;
        ScenarioResult r = runner.Run(*sc);
        // The runner has already printed the BAD line, so only the count is needed here.
        if (r.badScript) ++bad;
        if (r.stopped) out << "  " << *r.stopped << std::endl;
        results.push_back(std::move(r));
    }
    size_t passed = 0, failed = 0;
    for (const auto& r : results) {
        passed += r.Passed();
        failed += r.Failed();
    }
    if (bad) out << bad << " bad script(s)" << std::endl;
    out << passed << " passed, " << failed << " failed" << std::endl;
    if (!options.junitPath.empty()) {
        std::string error;
        if (!JUnitReport::Write(options.junitPath, results, error)) {
            out << "cannot write the JUnit report: " << error << std::endl;
            // An unwritable report turns an otherwise passing run into a failing one, but does not
            // hide a bad script or failed outcomes.
            if (!bad && !failed) return kSomeFailed;
        }
    }
    // Bad scripts take precedence: one bad script and three failed outcomes return kBadScript.
    if (bad) return kBadScript;
    return failed ? kSomeFailed : kAllPassed;
}

} // namespace engine::automation
