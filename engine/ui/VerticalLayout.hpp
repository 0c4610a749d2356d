#pragma once
// Stacks the active children that have a RectTransform from the top down, in sibling order, with
// `spacing` between them and the padding inside this object's rectangle. Each child keeps its own
// height (sizeDelta.y); with `childForceExpandWidth` it is stretched to the inner width, otherwise it
// keeps its width and sits at the left padding. With `fitHeight` this object's own height becomes
// the stack's (padding included), as a scroll view's content needs.
//
// Layout runs in LateUpdate (so entries added during a frame are placed before it is drawn) and on
// Rebuild(); between the two, rectangles read from code reflect the last layout.
#include "engine/core/Component.hpp"

namespace engine {

class VerticalLayout : public Component {
public:
    ENGINE_COMPONENT(VerticalLayout, Component)

    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool childForceExpandWidth = true;
    bool fitHeight = false;

    void Rebuild();

    void OnEnable() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }
    void Inspect(Inspector& in) override;
};

} // namespace engine
