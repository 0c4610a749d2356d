/*
 * Chooses between following, easing toward the room view and dragging, then clamps the camera to
 * its limits. FixedUpdate and LateUpdate share Apply, but only the fixed step passes a time, so
 * the easing advances there alone.
 */
#include "game/scenes/DormCameraDirector.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/ui/CameraMotor.hpp"
#include "game/ui/KYRDragCamera.hpp"

void DormCameraDirector::Apply(float dt) {
    // Runs in every fixed step and every frame: each reference and position is read once.
    const engine::Joystick* stick = joystick.Get();
    const KYRPlayer* who = sleeper.Get();
    // A joystick, when set, decides alone and the sleeper is ignored. With neither set this is
    // false and the camera follows.
    const bool asleep = stick ? stick->Direction() == engine::Vec2{} : who && who->isSleep;
    bool inRoom = false;
    if (!stick && !asleep && who && roomView && room) {
        const engine::Vec3 at = who->transform().position();
        inRoom = room->Contains({at.x, at.y});
    }
    const bool follow = !asleep && !inRoom;
    if (CameraMotor* m = motor.Get(); m && m->enabled() != follow) m->SetEnabled(follow);
    if (KYRDragCamera* d = drag.Get(); d && d->enabled() != asleep) d->SetEnabled(asleep);
    engine::Transform& t = transform();
    const engine::Vec3 here = t.position(); // after the switches: enabling the follow may move it
    engine::Vec3 p = here;
    if (asleep && !m_framed && roomView) p = {roomView->x, roomView->y, p.z};
    if (inRoom && dt > 0) {
        // Covers the same share of the distance per second whatever the step: at a rate of 4 and
        // dt of 0.02, k is about 0.077.
        const float k = 1 - std::exp(-easeRate * dt);
        p = {p.x + (roomView->x - p.x) * k, p.y + (roomView->y - p.y) * k, p.z};
    }
    // Set even without a `roomView`, so a view assigned during sleep causes no jump. Waking clears
    // it.
    m_framed = asleep;
    engine::Vec3 clamped{std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), p.z};
    if (!(clamped == here)) t.SetPosition(clamped);
}

// The follow camera moves in the fixed step, the drag in Update: clamp after both.
void DormCameraDirector::FixedUpdate() {
    Apply(engine::Time::FixedDeltaTime());
}
void DormCameraDirector::LateUpdate() {
    Apply(0);
}

void DormCameraDirector::Inspect(engine::Inspector& in) {
    engine::Publish(in, "sleeper", sleeper);
    engine::Publish(in, "joystick", joystick);
    engine::Publish(in, "motor", motor);
    engine::Publish(in, "drag", drag);
    engine::Publish(in, "min", min);
    engine::Publish(in, "max", max);
    engine::Publish(in, "easeRate", easeRate);
}
