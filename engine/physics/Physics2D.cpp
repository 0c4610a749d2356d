/*
 * Turns points, sizes and radii into shapes and hands them to the current context's PhysicsWorld,
 * which syncs with the transforms before searching. No state is held here. Functions returning a
 * vector fill a fresh one; the NonAlloc ones reuse the caller's storage.
 */
#include "engine/physics/Physics2D.hpp"

#include <cassert>
#include <cmath>

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {
BoxShape CastBox(Vec2 center, Vec2 size, float angle) {
    assert(angle == 0 && "box queries do not rotate: angle must be 0");
    (void)angle;
    // Halves the full size; the absolute value makes a negative size stand for the same box, so
    // (-2, 4) gives half extents (1, 2).
    return {center, {std::abs(size.x) / 2, std::abs(size.y) / 2}};
}
} // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, LayerMask mask) {
    std::vector<Collider2D*> out;
    OverlapCircleNonAlloc(point, radius, out, mask);
    return out;
}

void Physics2D::OverlapCircleNonAlloc(Vec2 point, float radius, std::vector<Collider2D*>& results,
                                      LayerMask mask) {
    // Cleared before the radius check, so a rejected query leaves no results of an earlier one
    // behind.
    results.clear();
    // Written as a negated comparison so that a NaN radius is rejected too; zero passes.
    if (!(radius >= 0)) return;
    PhysicsWorld::Current().Overlap(Shape2D::Circle(point, radius), mask, results);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, LayerMask mask) {
    if (!(radius >= 0)) return nullptr;
    return PhysicsWorld::Current().FirstOverlap(Shape2D::Circle(point, radius), mask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    // A circle of radius 0 reduces the closed overlap test to whether the shape holds its centre.
    return PhysicsWorld::Current().FirstOverlap(Shape2D::Circle(point, 0), mask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, LayerMask mask) {
    BoxShape b = CastBox(point, size, angle);
    std::vector<Collider2D*> out;
    PhysicsWorld::Current().Overlap(Shape2D::Box(b.center, b.halfExtents), mask, out);
    return out;
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                LayerMask mask) {
    return PhysicsWorld::Current().Cast(CastBox(origin, size, angle), direction, distance, mask);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance, LayerMask mask) {
    std::vector<RaycastHit2D> out;
    BoxCastNonAlloc(origin, size, angle, direction, distance, out, mask);
    return out;
}

void Physics2D::BoxCastNonAlloc(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                std::vector<RaycastHit2D>& results, LayerMask mask) {
    // CastAll clears `results` itself, so no clear is needed here.
    PhysicsWorld::Current().CastAll(CastBox(origin, size, angle), direction, distance, mask, results);
}

} // namespace engine
