// A scenario script: parsed and validated as a whole, or one ScriptError; nothing runs.
#include "engine/automation/Scenario.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto scenario = engine::automation::ParseScenario(fuzz::AsText(data, size), "fuzz.json");
        if (!(scenario.frameStep > 0)) fuzz::Violation("a frame step that is not above 0 was accepted");
        for (const auto& step : scenario.steps)
            (void)step.Describe();
    } catch (const engine::automation::ScriptError&) {
    }
    return 0;
}
