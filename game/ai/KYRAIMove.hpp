#pragma once
// A plain path-following mover: asks its path finder for a path to a target and walks it point by
// point, holding still in front of the next point while anything but a wall stands on it.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Transform;
}
class KYRGridAStarFinding;

class KYRAIMove : public engine::Component {
public:
    ENGINE_COMPONENT(KYRAIMove, engine::Component)

    // Radius of the probe around the next path point, world units.
    static constexpr float kProbeRadius = 0.1f;
    // Seconds of scaled time between probes of an occupied next point.
    static constexpr float kProbeInterval = 0.5f;

    engine::Ref<KYRGridAStarFinding> finding; // the path finder to ask (scene value)
    float speed = 6;                          // world units per second of scaled time
    std::vector<engine::Vec3> _paths;         // the latest path

    // Plans from this object's position to `target`'s, first with walls and item slots blocking,
    // then, when that finds nothing, with walls alone, stores the plan in `_paths` and starts
    // walking it. Earlier walks go on: two calls make two walks at once. Without a path finder or
    // a target nothing happens.
    void MoveToObject(engine::Transform* target);
    // The walk, a routine of this component: moves onto points 0 … n-2 in turn (at most
    // speed × scaled frame time per frame, never overshooting, one step per frame), and after each
    // waits until nothing but walls stands within kProbeRadius of the following point, probing every
    // kProbeInterval seconds. The last point is only probed; fewer than two points walk nothing.
    engine::Routine MoveFollowPath(std::vector<engine::Vec3> paths);

    void Inspect(engine::Inspector& in) override;

private:
    static bool Occupied(engine::Vec3 point);
};
