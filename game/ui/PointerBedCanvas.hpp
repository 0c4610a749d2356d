#pragma once
// Marks the bed pointer (the marker over the bed the user's sleeper should lie down in) so that the
// sleeper's walking can find and remove it. No fields and no behaviour of its own.
#include "engine/core/Component.hpp"

class PointerBedCanvas : public engine::Component {
public:
    ENGINE_COMPONENT(PointerBedCanvas, engine::Component)
};
