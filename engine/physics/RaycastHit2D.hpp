#pragma once
// The result of a cast: what was hit, where, and how far along the cast.
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

struct RaycastHit2D {
    // The collider hit; null when the cast hit nothing, and reads as null once that collider is
    // destroyed, so a result kept in a field never dangles.
    Ref<Collider2D> collider;
    Vec2 point;         // a contact point on the collider's surface (inside it for a start overlap)
    Vec2 normal;        // the collider's surface normal at the contact, towards the caster
    float distance = 0; // along the cast's direction, world units; 0 for a start overlap
    float fraction = 0; // distance / the cast's distance (0 for a zero or unbounded distance)

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
