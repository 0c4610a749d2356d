#pragma once
// A follow camera with a dead zone: every fixed step, on each axis, the camera moves only when its
// target is more than the bound away, and then only as far as puts the target back on the edge of
// the box. z never changes.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Transform;
}

class CameraMotor : public engine::Component {
public:
    ENGINE_COMPONENT(CameraMotor, engine::Component)

    engine::Ref<engine::Transform> lookAt; // the followed object, set in the scene
    float boundX = 0.15f;                  // world units
    float boundY = 0.05f;

    void FixedUpdate() override;
    void Inspect(engine::Inspector& in) override;
};
