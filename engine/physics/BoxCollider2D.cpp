/*
 * Turns a local size and the object's scale into an unrotated world box, computed afresh on each
 * request.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include <cmath>

#include "engine/core/Inspect.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    m_size = size;
    ShapeChanged();
}

Shape2D BoxCollider2D::WorldShape() const {
    Vec3 s = transform().lossyScale();
    // Size 2 under scale -3 gives a half extent of 3.
    return Shape2D::Box(WorldCenter(s), {std::abs(m_size.x * s.x) / 2, std::abs(m_size.y * s.y) / 2});
}

void BoxCollider2D::Inspect(Inspector& in) {
    Collider2D::Inspect(in);
    Vec2 s = m_size;
    Publish(in, "size", s);
    if (!(s == m_size)) SetSize(s);
}

} // namespace engine
