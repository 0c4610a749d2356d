#pragma once
// Clips the UI subtree below it to its own rectangle (a scroll view's viewport, typically): a
// Graphic below it is hit only where the point also lies inside the mask, is drawn cut at the mask's
// edges when its rectangle lies partly outside (its draw command carries the intersection of every
// mask above it as its clip), and is not drawn at all once its rectangle lies wholly outside.
#include "engine/core/Component.hpp"

namespace engine {

class RectMask : public Component {
public:
    ENGINE_COMPONENT(RectMask, Component)
};

} // namespace engine
