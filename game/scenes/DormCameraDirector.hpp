#pragma once
// Scene glue of the match camera: while the sleeper walks, the camera follows it (CameraMotor on);
// once the sleeper is in bed the player pans the dormitory by dragging (KYRDragCamera on).
// `roomView` frames the sleeper's room: the room sits in the part of the screen the HUD leaves free,
// so that no HUD piece covers the bed, a slot or the door's pop-up. While the sleeper walks inside
// `room` the camera eases to that framing instead of following, and as the sleeper lies down it
// frames the room once. With a `joystick` set (the second mode's ghost) the camera follows while the
// joystick is pushed and may be dragged while it rests. Either way the camera's centre stays within
// the layout's limits.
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
    std::optional<engine::Rect> room;     // the sleeper's room (world units)
    float easeRate = 5; // per second: the share of the way to `roomView` left after 1 s is e^-rate

    // After the follow camera and the drag have moved the camera this frame.
    int ExecutionOrder() const override { return 1000; }
    void LateUpdate() override;
    void FixedUpdate() override;
    void Inspect(engine::Inspector& in) override;

private:
    void Apply(float dt);
    bool m_framed = false; // the room was framed since the sleeper last lay down
};
