// A scenario script: parsed and validated as a whole, or one ScriptError; nothing runs. An
// accepted script keeps within the bounds that make every script finish.
#include <cmath>
#include <variant>

#include "engine/automation/Scenario.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {
namespace a = engine::automation;

// Whether `seconds` of frames of `frameStep` stay within the per-step bound.
bool WithinSteps(double seconds, double frameStep) {
    return std::isfinite(seconds) && seconds >= 0 &&
           seconds / frameStep <= static_cast<double>(a::kMaxStepFrames);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto scenario = a::ParseScenario(fuzz::AsText(data, size), "fuzz.json");
        const double step = scenario.frameStep;
        if (!std::isfinite(step) || step < a::kMinFrameStep)
            fuzz::Violation("frame step " + std::to_string(step) + " was accepted");
        for (const auto& s : scenario.steps) {
            (void)s.Describe();
            bool within = true;
            if (const auto* adv = std::get_if<a::steps::Advance>(&s.action))
                within = WithinSteps(adv->seconds, step);
            if (const auto* f = std::get_if<a::steps::Frames>(&s.action))
                within = f->count >= 0 && f->count <= a::kMaxStepFrames;
            if (const auto* u = std::get_if<a::steps::Until>(&s.action))
                within = WithinSteps(u->timeout, step);
            if (const auto* j = std::get_if<a::steps::Joystick>(&s.action))
                within = WithinSteps(j->seconds, step);
            if (!within)
                fuzz::Violation("step " + std::to_string(s.index) + " runs past the bound: " + s.Describe());
        }
    } catch (const a::ScriptError&) {
    }
    return 0;
}
