#pragma once
// Minimal for now: the sleeper's walking component, with only the fields the bed slot reads.
#include "engine/core/Component.hpp"

namespace engine {
struct Template;
}

class PersonMovement : public engine::Component {
public:
    ENGINE_COMPONENT(PersonMovement, engine::Component)

    const engine::Template* pointerBedPopUp = nullptr; // the bed pointer placed by the bed slot
    bool isBot = false;                                // a computer-controlled sleeper

    void Inspect(engine::Inspector& in) override;
};
