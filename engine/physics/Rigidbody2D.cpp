#include "engine/physics/Rigidbody2D.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

Vec2 Rigidbody2D::position() const {
    return transform().position().xy();
}

void Rigidbody2D::FixedUpdate() {
    if (!simulated || bodyType == RigidbodyType2D::Static) return;
    // A body at rest must not touch the transform: every write moves the world epoch and makes the
    // next query re-synchronise.
    if (velocity == Vec2{}) return;
    transform().Translate(Vec3(velocity * Time::FixedDeltaTime()));
}

void Rigidbody2D::Inspect(Inspector& in) {
    Publish(in, "velocity", velocity);
    Publish(in, "bodyType", bodyType);
    Publish(in, "simulated", simulated);
}

} // namespace engine
