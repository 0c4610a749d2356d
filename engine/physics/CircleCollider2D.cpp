/*
 * Turns a local radius and the object's scale into a world circle, computed afresh on each
 * request.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspect.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

Shape2D CircleCollider2D::WorldShape() const {
    Vec3 s = transform().lossyScale();
    // Radius 0.5 under scale (2, -3) gives 1.5, as the larger magnitude wins.
    return Shape2D::Circle(WorldCenter(s), std::abs(m_radius) * std::max(std::abs(s.x), std::abs(s.y)));
}

void CircleCollider2D::Inspect(Inspector& in) {
    Collider2D::Inspect(in);
    float r = m_radius;
    Publish(in, "radius", r);
    if (r != m_radius) SetRadius(r);
}

} // namespace engine
