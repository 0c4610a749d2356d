#include "game/core/BoxSweep.hpp"

#include "engine/core/Inspect.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"

namespace box_sweep {

engine::RaycastHit2D Sweep(const engine::BoxCollider2D* box, engine::Vec2 from, engine::Vec2 direction,
                           float distance, engine::LayerMask mask) {
    engine::Vec2 origin = from;
    engine::Vec2 size;
    if (box) {
        const engine::Rect r = box->WorldBounds();
        origin = {r.x + r.w / 2, r.y + r.h / 2};
        size = {r.w, r.h};
    }
    return engine::Physics2D::BoxCast(origin, size, 0, direction, distance, mask);
}

void PublishHit(engine::Inspector& in, const char* name, engine::RaycastHit2D& hit) {
    in.Record(name, [&hit](engine::Inspector& r) {
        r.Reference("collider", hit.collider.Get());
        r.Value("point", hit.point, false);
        r.Value("distance", hit.distance, false);
    });
}

} // namespace box_sweep
