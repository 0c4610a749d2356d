#pragma once
// A scroll view: dragging moves `content` (a RectTransform, normally a child of `viewport`) along
// the enabled axes with the pointer (by the pointer's travel since the press), clamped so that content larger
// than the viewport always covers it; along an axis where the content fits in the viewport it does not move.
// No inertia, no elastic edges.
//
// The drag events are virtual so that a subclass can route a drag (to an outer scroll view, say)
// and call the base to handle it itself. The base handles left-button drags only, and ignores
// OnDrag / OnEndDrag when it is not dragging (so ending a drag early is harmless). Drags arrive from
// the EventSystem, which gives a drag to the innermost ScrollRect above the press.
//
// normalizedPosition: per axis 0 = scrolled to the start (left / top), 1 = to the end (right /
// bottom); 0 along an axis where the content fits.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class ScrollRect : public Component, public DragHandler {
public:
    ENGINE_COMPONENT(ScrollRect, Component)

    bool horizontal = true;
    bool vertical = true;
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // none: this object's own rectangle

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    bool IsDragging() const { return m_dragging; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void LateUpdate() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    std::optional<Rect> ViewRect() const;
    // Moves the content's anchored position to `anchored` on the enabled axes, then clamps.
    void MoveContent(Vec2 anchored);
    std::optional<Vec2> LocalPoint(Vec2 screen) const;

    bool m_dragging = false;
    Vec2 m_pointerStart; // canvas units of this view's canvas
    Vec2 m_contentStart; // content's anchoredPosition when the drag began
};

} // namespace engine
