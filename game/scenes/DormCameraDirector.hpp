#pragma once
// Scene glue of the match camera: while the sleeper walks, the camera follows it (CameraMotor on);
// once the sleeper is in bed the player pans the dormitory by dragging (KYRDragCamera on). As the
// sleeper lies down the camera frames its room once (`roomView`: the room sits in the part of the
// screen the HUD leaves free, so that no HUD piece covers the bed or a slot). With a `joystick` set
// (the second mode's ghost) the camera follows while the joystick is pushed and may be dragged while
// it rests. Either way the camera's centre stays within the layout's limits.
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Joystick;
}
class CameraMotor;
class KYRDragCamera;
class KYRPlayer;

class DormCameraDirector : public engine::Component {
public:
    ENGINE_COMPONENT(DormCameraDirector, engine::Component)

    engine::Ref<KYRPlayer> sleeper;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<CameraMotor> motor;
    engine::Ref<KYRDragCamera> drag;
    engine::Vec2 min, max;                // limits of the camera's centre (world units)
    std::optional<engine::Vec2> roomView; // the camera's centre that frames the sleeper's room

    // After the follow camera and the drag have moved the camera this frame.
    int ExecutionOrder() const override { return 1000; }
    void LateUpdate() override;
    void FixedUpdate() override;
    void Inspect(engine::Inspector& in) override;

private:
    void Apply();
    bool m_framed = false; // the room was framed since the sleeper last lay down
};
