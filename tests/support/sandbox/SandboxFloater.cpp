/*
 * Sets the local position each frame from a sine of the accumulated time, around the base taken in
 * Start.
 */
#include "support/sandbox/SandboxFloater.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Time.hpp"

namespace sandbox {

void SandboxFloater::Start() {
    m_base = transform().localPosition();
}

void SandboxFloater::Update() {
    m_elapsed += engine::Time::DeltaTime();
    if (period <= 0) return;
    // With period 2 and phase 0, 0.5 seconds is a quarter cycle: the sine is 1 and the object
    // stands a full amplitude above its base.
    double angle = 2 * 3.14159265358979 * (m_elapsed / period + phase);
    transform().SetLocalPosition(m_base +
                                 engine::Vec3(0, amplitude * static_cast<float>(std::sin(angle)), 0));
}

void SandboxFloater::Inspect(engine::Inspector& in) {
    engine::Publish(in, "amplitude", amplitude);
    engine::Publish(in, "period", period);
    engine::Publish(in, "phase", phase);
}

} // namespace sandbox
