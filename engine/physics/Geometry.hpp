#pragma once
// Exact 2D geometry of the physics queries: unrotated boxes and circles, their overlap tests and a
// box swept along a straight line. The physics world uses these as its narrow phase; anything that
// must agree with the queries (the path finder rasterising colliders onto grid cells) calls them
// directly.
//
// Contracts shared by every function here:
// - Units are world units. A box is its centre and its half extents (both >= 0); a circle its centre
//   and radius. A negative radius is no shape at all: it overlaps nothing and is never hit.
// - Overlap tests are on closed shapes: touching counts (a circle whose edge exactly meets a box
//   overlaps it, two boxes sharing an edge or a corner overlap).
// - "Penetration" is overlap of the interiors (positive-area overlap for shapes of positive size).
//   Touching is not penetration.
// - Arithmetic runs in double precision on the float inputs, with no skin and no tolerance, so a
//   contact that is exact in the inputs (a face at x = 1 against a face at x = 1) is decided exactly.
#include <optional>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;

struct BoxShape {
    Vec2 center;
    Vec2 halfExtents;
    constexpr bool operator==(const BoxShape&) const = default;
};

struct CircleShape {
    Vec2 center;
    float radius = 0;
    constexpr bool operator==(const CircleShape&) const = default;
};

// The world shape of one collider: a box or a circle.
struct Shape2D {
    enum class Kind : uint8_t { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 halfExtents; // boxes only
    float radius = 0; // circles only

    static constexpr Shape2D Box(Vec2 center, Vec2 halfExtents) {
        return {Kind::Box, center, halfExtents, 0};
    }
    static constexpr Shape2D Circle(Vec2 center, float radius) { return {Kind::Circle, center, {}, radius}; }
    constexpr BoxShape AsBox() const { return {center, halfExtents}; }
    constexpr CircleShape AsCircle() const { return {center, radius}; }
    // Smallest enclosing axis-aligned rectangle (lower-left corner, width, height).
    Rect Bounds() const;
    constexpr bool operator==(const Shape2D&) const = default;
};

// Closed overlap (touching counts).
bool BoxesOverlap(const BoxShape& a, const BoxShape& b);
bool CircleOverlapsBox(const CircleShape& c, const BoxShape& b);
bool CirclesOverlap(const CircleShape& a, const CircleShape& b);
bool ShapesOverlap(const Shape2D& a, const Shape2D& b);
bool PointInShape(Vec2 p, const Shape2D& s);

// Interiors overlap (touching does not count).
bool BoxesPenetrate(const BoxShape& a, const BoxShape& b);
bool BoxPenetratesCircle(const BoxShape& b, const CircleShape& c);

// Closed overlap of a circle with a collider's current world shape, the test the circle overlap
// queries use. Reads the collider's transform now; it does not consult the physics world, so it
// also answers for colliders that are disabled or inactive.
bool CircleOverlapsCollider(Vec2 center, float radius, const Collider2D& collider);

// First contact of a box moving from `moving.center` along `direction` for up to `distance`.
struct SweepHit {
    float distance = 0; // along the normalised direction; 0 when touching or inside at the start
    Vec2 point;         // a contact point: the middle of the touching region at the hit
    Vec2 normal;        // the target's surface normal at the contact, unit length, towards the mover
    bool startedInside = false;
};

// Sweeps `moving` against a target:
// - When the two penetrate at the start, the hit is at distance 0 with `startedInside`, whatever the
//   direction (also a zero one); its normal is the reversed direction (zero for a zero direction)
//   and its point the middle of the overlap region (box target) or the box point nearest the
//   circle's centre (circle target).
// - Otherwise the hit is where the mover's interior would first enter the target's, if that happens
//   within `distance` (inclusive). A mover touching the target and moving into it hits at 0; moving
//   away from it, or sliding along the touching face, it hits nothing. A zero direction moves
//   nothing and hits only what it starts inside. A negative distance counts as 0.
// `direction` need not be unit length.
std::optional<SweepHit> SweepBoxAgainstBox(const BoxShape& moving, Vec2 direction, float distance,
                                           const BoxShape& target);
std::optional<SweepHit> SweepBoxAgainstCircle(const BoxShape& moving, Vec2 direction, float distance,
                                              const CircleShape& target);
std::optional<SweepHit> SweepBoxAgainstShape(const BoxShape& moving, Vec2 direction, float distance,
                                             const Shape2D& target);

} // namespace engine
