#pragma once
// A body that moves its object by its velocity. There are no forces, no gravity and no collision
// response: once per fixed step, position += velocity * fixedDeltaTime (world units per second of
// scaled time), so a time scale of 0, which runs no fixed steps, holds it still. Movement that must
// respect walls is the game's own (box casts before moving).
//
// The integration is this component's FixedUpdate with ExecutionOrder kExecutionOrder, later than
// the game's components, so a velocity set in a FixedUpdate moves the body in that same step.
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <> struct EnumNames<RigidbodyType2D> {
    static constexpr std::array names{"Dynamic", "Kinematic", "Static"};
};

class Rigidbody2D : public Component {
public:
    ENGINE_COMPONENT(Rigidbody2D, Component)
    static constexpr int kExecutionOrder = 10000;

    Vec2 velocity;
    // Dynamic and Kinematic bodies move alike; a Static body never moves.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    // A body that is not simulated does not move.
    bool simulated = true;

    Vec2 position() const;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void FixedUpdate() override;
    void Inspect(Inspector& in) override;
};

} // namespace engine
