#include "game/scenes/DormCameraDirector.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/ui/CameraMotor.hpp"
#include "game/ui/KYRDragCamera.hpp"

void DormCameraDirector::Apply() {
    const engine::Joystick* stick = joystick.Get();
    const bool asleep = stick ? stick->Direction() == engine::Vec2{} : sleeper && sleeper->isSleep;
    if (CameraMotor* m = motor.Get(); m && m->enabled() == asleep) m->SetEnabled(!asleep);
    if (KYRDragCamera* d = drag.Get(); d && d->enabled() != asleep) d->SetEnabled(asleep);
    engine::Vec3 p = transform().position();
    if (asleep && !m_framed && roomView) p = {roomView->x, roomView->y, p.z};
    m_framed = asleep;
    engine::Vec3 clamped{std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), p.z};
    if (!(clamped == transform().position())) transform().SetPosition(clamped);
}

// The follow camera moves in the fixed step, the drag in Update: clamp after both.
void DormCameraDirector::FixedUpdate() {
    Apply();
}
void DormCameraDirector::LateUpdate() {
    Apply();
}

void DormCameraDirector::Inspect(engine::Inspector& in) {
    engine::Publish(in, "sleeper", sleeper);
    engine::Publish(in, "joystick", joystick);
    engine::Publish(in, "motor", motor);
    engine::Publish(in, "drag", drag);
    engine::Publish(in, "min", min);
    engine::Publish(in, "max", max);
}
