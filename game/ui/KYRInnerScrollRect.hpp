#pragma once
// A scroll view inside another scroll view that hands a drag to the outer one when the drag runs
// along the outer one's axis (vertical lists inside a horizontal pager scroll both ways). The
// direction is decided once per drag, on its first drag event; a tie counts as vertical. Only
// left-button drags are handled; other buttons are ignored. Without a scroll view among its
// ancestors it behaves as a plain scroll view.
#include "engine/core/Object.hpp"
#include "engine/ui/ScrollRect.hpp"

class KYRInnerScrollRect : public engine::ScrollRect {
public:
    ENGINE_COMPONENT(KYRInnerScrollRect, engine::ScrollRect)

    engine::Ref<engine::ScrollRect> outerScroll; // found before the first frame; none at the root
    bool sendToOuter = false;                    // the current drag belongs to the outer view
    bool enteringDrag = false;                   // the next drag event is the first of this drag

    // The first ancestor (from the parent up) carrying a scroll view, or nullptr.
    engine::ScrollRect* FindParentScrollView() const;

    void Start() override;
    void OnInitializePotentialDrag(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void Inspect(engine::Inspector& in) override;
};
