/*
 * Turns scenario results into one XML string and writes it to a text file. Xml passes over the
 * results twice, because the totals belong in the opening tag, ahead of the suites they sum up.
 * Text taken from a result is escaped where it is inserted, while the markup around it is written
 * literally.
 */
#include "engine/automation/JUnitReport.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/core/TextFile.hpp"
#include "engine/core/XmlText.hpp"

namespace engine::automation {

std::string JUnitReport::Escape(const std::string& text) {
    return XmlEscape(text);
}

namespace {

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

// An outcome tied to step 3 and described as "shop opens" becomes "steps[3] shop opens"; without a
// step the description stands alone.
std::string CaseName(const Outcome& o) {
    return (o.step ? "steps[" + std::to_string(*o.step) + "] " : std::string()) + o.description;
}

} // namespace

std::string JUnitReport::Xml(const std::vector<ScenarioResult>& results) {
    size_t tests = 0, failures = 0, errors = 0;
    double time = 0;
    // A bad script counts as one test and one error, never as a failure. One such script plus a
    // scenario with five outcomes, two of them failed, gives tests 6, failures 2 and errors 1.
    for (const auto& r : results) {
        tests += r.badScript ? 1 : r.outcomes.size();
        failures += r.badScript ? 0 : r.Failed();
        errors += r.badScript ? 1 : 0;
        time += r.wallSeconds;
    }
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x += "<testsuites name=\"somnivore scenarios\" tests=\"" + std::to_string(tests) + "\" failures=\"" +
         std::to_string(failures) + "\" errors=\"" + std::to_string(errors) + "\" time=\"" + Seconds(time) +
         "\">\n";
    for (const auto& r : results) {
        std::string suite = Escape(r.file);
        // The class name is the file name without folder and last extension, so "runs/shop.json"
        // gives "shop".
        std::string cls = Escape(std::filesystem::path(r.file).stem().string());
        size_t n = r.badScript ? 1 : r.outcomes.size();
        x += "  <testsuite name=\"" + suite + "\" tests=\"" + std::to_string(n) + "\" failures=\"" +
             std::to_string(r.badScript ? 0 : r.Failed()) + "\" errors=\"" +
             std::to_string(r.badScript ? 1 : 0) + "\" time=\"" + Seconds(r.wallSeconds) + "\">\n";
        if (r.badScript) {
            x += "    <testcase classname=\"" + cls + "\" name=\"script\">\n";
            x += "      <error message=\"" + Escape(r.badReason) + "\" type=\"bad script\"/>\n";
            x += "    </testcase>\n";
        }
        for (const auto& o : r.outcomes) {
            x += "    <testcase classname=\"" + cls + "\" name=\"" + Escape(CaseName(o)) + "\"";
            if (o.passed) {
                x += "/>\n";
                continue;
            }
            // The message attribute falls back to the description, so that a failure without
            // detail still says what was expected.
            x += ">\n      <failure message=\"" + Escape(o.detail.empty() ? o.description : o.detail) +
                 "\">" + Escape(r.Line(o)) + "</failure>\n    </testcase>\n";
        }
        // The element is left out when there is neither a stop reason nor an artifact to list.
        if (r.stopped || !r.artifacts.empty()) {
            std::string out;
            if (r.stopped) out += *r.stopped + "\n";
            for (const auto& a : r.artifacts)
                out += "saved " + a + "\n";
            x += "    <system-out>" + Escape(out) + "</system-out>\n";
        }
        x += "  </testsuite>\n";
    }
    x += "</testsuites>\n";
    return x;
}

bool JUnitReport::Write(const std::string& path, const std::vector<ScenarioResult>& results,
                        std::string& error) {
    return WriteTextFile(path, Xml(results), error);
}

} // namespace engine::automation
