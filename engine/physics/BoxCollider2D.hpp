#pragma once
// An axis-aligned box collider. `size` is the full width and height in the object's local units;
// the world box is size * |lossy scale|, centred on the object's position plus the scaled offset.
// Rotation is ignored (see Collider2D).
#include "engine/physics/Collider2D.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    ENGINE_COMPONENT(BoxCollider2D, Collider2D)

    Vec2 size() const { return m_size; }
    // Negative components count by their absolute value.
    void SetSize(Vec2 size);

    Shape2D WorldShape() const override;
    void Inspect(Inspector& in) override;

private:
    Vec2 m_size{1, 1};
};

} // namespace engine
