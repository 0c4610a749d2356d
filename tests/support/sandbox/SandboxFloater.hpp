#pragma once
// Bobs its object up and down around where it stood when it started: `amplitude` world units,
// one cycle every `period` seconds of scaled time (stands still while the game is paused).
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace sandbox {

class SandboxFloater : public engine::Component {
public:
    ENGINE_COMPONENT(SandboxFloater, engine::Component)

    float amplitude = 0.15f;
    float period = 2.0f;
    float phase = 0; // 0..1 of a cycle

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& in) override;

private:
    engine::Vec3 m_base;
    double m_elapsed = 0;
};

} // namespace sandbox
