#pragma once
// Fades a whole UI subtree: every Graphic below (down to its canvas) draws with its alpha multiplied
// by the `alpha` of each enabled CanvasGroup between it and its canvas, the canvas object included.
// Drawing only: a transparent group still catches the pointer.
#include "engine/core/Component.hpp"

namespace engine {

class CanvasGroup : public Component {
public:
    ENGINE_COMPONENT(CanvasGroup, Component)

    float alpha = 1; // 0..1 (values outside are clamped when drawing)

    void Inspect(Inspector& in) override;
};

} // namespace engine
