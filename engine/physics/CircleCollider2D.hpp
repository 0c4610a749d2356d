#pragma once
// A circle collider. `radius` is in the object's local units; the world radius is radius times the
// larger of |lossy scale x| and |lossy scale y|, centred on the object's position plus the scaled
// offset.
#include "engine/physics/Collider2D.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    ENGINE_COMPONENT(CircleCollider2D, Collider2D)

    float radius() const { return m_radius; }
    // A negative radius counts by its absolute value.
    void SetRadius(float radius);

    Shape2D WorldShape() const override;
    void Inspect(Inspector& in) override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
