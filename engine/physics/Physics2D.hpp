#pragma once
// The physics queries of the running context. They answer for the colliders' nominal shapes, exactly
// (see Geometry.hpp), and only for colliders in the world: enabled, on objects active in the
// hierarchy. Every query first brings the world up to date with the transforms, so an object moved
// by any means (a transform write, a parent moving, a tween, a rigid body) is found at its new place
// by the next query. `mask` selects layers (default: all).
//
// - Overlap queries use closed shapes: touching counts. Results are in the colliders' creation order.
// - BoxCast sweeps an unrotated box (`size` is its full width and height) from `origin` along
//   `direction` (any length; normalised) for up to `distance` world units and reports the nearest
//   hit, equal distances going to the earlier created collider. A box that starts inside a
//   collider (interiors overlapping) hits it at distance 0, whatever the direction. Touching is not
//   inside: a box resting exactly against a wall hits it at 0 when cast towards it, and nothing when
//   cast away from it or along it. A zero direction finds only what the box starts inside.
// - `angle` must be 0: boxes do not rotate. Other angles assert (and are ignored when asserts are
//   compiled out).
#include <limits>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Colliders overlapping the circle. The pointers are valid for the current call only; keep a
    // Ref beyond it. A negative radius finds nothing.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     LayerMask mask = LayerMask::All());
    // The same into `results` (cleared first), reusing its storage: for callers that query many
    // times (one query per grid cell).
    static void OverlapCircleNonAlloc(Vec2 point, float radius, std::vector<Collider2D*>& results,
                                      LayerMask mask = LayerMask::All());
    // The earliest created collider overlapping the circle, or nullptr.
    static Collider2D* OverlapCircle(Vec2 point, float radius, LayerMask mask = LayerMask::All());
    // The earliest created collider containing the point (its edge included), or nullptr.
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
    // Colliders overlapping the box centred on `point`.
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                  LayerMask mask = LayerMask::All());

    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                float distance = kInfinity, LayerMask mask = LayerMask::All());
    // Every hit of the cast, nearest first, equal distances in creation order.
    static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance = kInfinity,
                                                LayerMask mask = LayerMask::All());
    // The same into `results` (cleared first), which keeps its storage between calls.
    static void BoxCastNonAlloc(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                std::vector<RaycastHit2D>& results, LayerMask mask = LayerMask::All());
};

} // namespace engine
