/*
 * Casts a collider's world box through the physics scene and picks results out of the hit list.
 * Sweep asks for a single hit; SweepAll fills a list that Nearest can then search once per mask,
 * so one cast serves several layers. Both build their box through the same helper and cast it
 * unrotated.
 */
#include "game/core/BoxSweep.hpp"

#include "engine/core/Inspect.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"

namespace box_sweep {

namespace {

// The swept box: the collider's world box, or a point at `from` without one.
void Box(const engine::BoxCollider2D* box, engine::Vec2 from, engine::Vec2& origin, engine::Vec2& size) {
    origin = from;
    size = {};
    if (box) {
        const engine::Rect r = box->WorldBounds();
        // The cast wants a centre, the rectangle holds a corner: x 2 with width 4 gives centre 4.
        origin = {r.x + r.w / 2, r.y + r.h / 2};
        size = {r.w, r.h};
    }
}

} // namespace

engine::RaycastHit2D Sweep(const engine::BoxCollider2D* box, engine::Vec2 from, engine::Vec2 direction,
                           float distance, engine::LayerMask mask) {
    engine::Vec2 origin, size;
    Box(box, from, origin, size);
    return engine::Physics2D::BoxCast(origin, size, 0, direction, distance, mask);
}

void SweepAll(const engine::BoxCollider2D* box, engine::Vec2 from, engine::Vec2 direction, float distance,
              engine::LayerMask mask, std::vector<engine::RaycastHit2D>& hits) {
    engine::Vec2 origin, size;
    Box(box, from, origin, size);
    engine::Physics2D::BoxCastNonAlloc(origin, size, 0, direction, distance, hits, mask);
}

engine::RaycastHit2D Nearest(const std::vector<engine::RaycastHit2D>& hits, engine::LayerMask mask) {
    // The first match is the nearest only because the list is sorted by distance; a hit whose
    // collider is gone is skipped.
    for (const engine::RaycastHit2D& h : hits)
        if (const engine::Collider2D* c = h.collider.Get(); c && mask.Contains(c->layer())) return h;
    return {};
}

void PublishHit(engine::Inspector& in, const char* name, engine::RaycastHit2D& hit) {
    in.Record(name, [&hit](engine::Inspector& r) {
        r.Reference("collider", hit.collider.Get());
        r.Value("point", hit.point, false);
        r.Value("distance", hit.distance, false);
    });
}

} // namespace box_sweep
