/*
 * Moves the camera after its target once per fixed step, working out x and y separately with their
 * own bounds.
 */
#include "game/ui/CameraMotor.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"

namespace {
float Step(float target, float camera, float bound) {
    const float d = target - camera;
    // With bound 0.15, a target at 1.0 and a camera at 0.8 give d = 0.2 and a step of 0.05,
    // leaving them 0.15 apart.
    if (d > bound || d < -bound) return camera < target ? d - bound : d + bound;
    return 0;
}
} // namespace

void CameraMotor::FixedUpdate() {
    engine::Transform* target = lookAt.Get();
    if (!target) return;
    const engine::Vec3 t = target->position();
    const engine::Vec3 c = transform().position();
    transform().Translate({Step(t.x, c.x, boundX), Step(t.y, c.y, boundY), 0});
}

void CameraMotor::Inspect(engine::Inspector& in) {
    engine::Publish(in, "lookAt", lookAt);
    engine::Publish(in, "boundX", boundX);
    engine::Publish(in, "boundY", boundY);
}
