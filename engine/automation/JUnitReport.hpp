#pragma once
// JUnit XML for CI: one <testsuite> per scenario file, one <testcase> per outcome (a bad script is
// a single test case with an <error>).
#include <string>
#include <vector>

#include "engine/automation/ScenarioRunner.hpp"

namespace engine::automation {

class JUnitReport {
public:
    static std::string Xml(const std::vector<ScenarioResult>& results);
    // Writes the report; false with the reason when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<ScenarioResult>& results,
                      std::string& error);
    // Text escaped for XML attributes and content; characters XML 1.0 cannot carry become U+FFFD.
    static std::string Escape(const std::string& text);
};

} // namespace engine::automation
