#pragma once
// Clips the UI subtree below it to its own rectangle (a scroll view's viewport, typically): a
// Graphic below it is hit only where the point also lies inside the mask, and is not drawn at all
// once its rectangle lies wholly outside. A Graphic partly inside draws whole (draw commands carry
// no clip rectangle).
#include "engine/core/Component.hpp"

namespace engine {

class RectMask : public Component {
public:
    ENGINE_COMPONENT(RectMask, Component)
};

} // namespace engine
