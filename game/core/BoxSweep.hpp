#pragma once
// The box sweep shared by the walking components: the world box of `box` (or a point at `from`
// without one) swept along `direction` for `distance` world units against `mask`, and the record a
// kept sweep result publishes to the inspector.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace engine {
class BoxCollider2D;
class Inspector;
} // namespace engine

namespace box_sweep {

engine::RaycastHit2D Sweep(const engine::BoxCollider2D* box, engine::Vec2 from, engine::Vec2 direction,
                           float distance, engine::LayerMask mask);
// Every hit of the same sweep, nearest first, equal distances in creation order, into `hits`.
void SweepAll(const engine::BoxCollider2D* box, engine::Vec2 from, engine::Vec2 direction, float distance,
              engine::LayerMask mask, std::vector<engine::RaycastHit2D>& hits);
// The nearest hit in `hits` (as SweepAll leaves them) on `mask`: what Sweep against `mask` alone
// returns.
engine::RaycastHit2D Nearest(const std::vector<engine::RaycastHit2D>& hits, engine::LayerMask mask);
// Publishes `hit` as a record `name` with its collider, point and distance.
void PublishHit(engine::Inspector& in, const char* name, engine::RaycastHit2D& hit);

} // namespace box_sweep
