#pragma once
// What the EventSystem tells widgets about the primary pointer, and the two handler mixins through
// which it tells them. A component receives an event when it is the nearest active, enabled
// handler of that kind at or above the top-most graphic under the press.
#include "engine/core/Math.hpp"

namespace engine {

struct PointerEventData {
    Vec2 position;      // reference-canvas coordinates (720 x 1280, y down), now
    Vec2 pressPosition; // where the press began
    Vec2 delta;         // movement since the previous event of this press
    int button = 0;     // 0 = left / primary touch
    bool dragging = false;
    // Set false in OnInitializePotentialDrag to start dragging on the first movement instead of
    // after the EventSystem's drag threshold.
    bool useDragThreshold = true;
};

// Press, release and click (a press and release over the same handler, not turned into a drag).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
};

// Dragging: OnInitializePotentialDrag at the press; OnBeginDrag once the pointer has moved past the
// threshold; OnDrag on every movement from then on (the first one right after OnBeginDrag);
// OnEndDrag at the release. When a drag begins on another handler than the press's, the press is
// cancelled (OnPointerUp, no click).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

} // namespace engine
