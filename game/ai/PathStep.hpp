#pragma once
// One frame of a walk along a path, shared by the ghost and the plain walker.
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace path_step {

// Closer than this (world units) counts as standing on a path point: a step, or a world position
// read back through a parent's transform, may miss the point in its last bits, and waiting for an
// exact match would hold the walk on the point for ever.
constexpr float kOnPoint = 1e-5f;

// True when `t` stands on `point` (it is then put exactly there); otherwise moves it at most
// `reach` towards the point, never past it, and returns false.
inline bool StepTowards(engine::Transform& t, engine::Vec3 point, float reach) {
    const engine::Vec3 at = t.position();
    if (engine::Vec3::Distance(at, point) <= kOnPoint) {
        if (at != point) t.SetPosition(point);
        return true;
    }
    t.SetPosition(engine::Vec3::MoveTowards(at, point, reach));
    return false;
}

} // namespace path_step
