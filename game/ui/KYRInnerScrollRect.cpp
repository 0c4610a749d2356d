/*
 * Shares one drag between this scroll view and the nearest one above it, which Start looks up.
 * Both views receive the potential drag and the begin, because the direction is not known yet. The
 * first OnDrag compares the distances moved, ends the drag on the view that lost, and sendToOuter
 * then steers the later events until OnEndDrag clears it.
 */
#include "game/ui/KYRInnerScrollRect.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"

engine::ScrollRect* KYRInnerScrollRect::FindParentScrollView() const {
    for (engine::Transform* t = transform().parent(); t; t = t->parent())
        if (auto* scroll = t->gameObject().GetComponent<engine::ScrollRect>()) return scroll;
    return nullptr;
}

void KYRInnerScrollRect::Start() {
    engine::ScrollRect::Start();
    outerScroll = FindParentScrollView();
}

void KYRInnerScrollRect::OnInitializePotentialDrag(engine::PointerEventData& data) {
    if (data.button != 0) return;
    if (engine::ScrollRect* outer = outerScroll.Get()) outer->OnInitializePotentialDrag(data);
    engine::ScrollRect::OnInitializePotentialDrag(data);
}

void KYRInnerScrollRect::OnBeginDrag(engine::PointerEventData& data) {
    if (data.button != 0) return;
    enteringDrag = true;
    if (engine::ScrollRect* outer = outerScroll.Get()) outer->OnBeginDrag(data);
    engine::ScrollRect::OnBeginDrag(data);
}

void KYRInnerScrollRect::OnDrag(engine::PointerEventData& data) {
    if (data.button != 0) return;
    engine::ScrollRect* outer = outerScroll.Get();
    // Without an outer view the comparison is skipped, sendToOuter stays false and the events go
    // to the base class.
    if (enteringDrag && outer) {
        const float dx = std::fabs(data.pressPosition.x - data.position.x);
        const float dy = std::fabs(data.pressPosition.y - data.position.y);
        // With a horizontal outer view, a move of 12 across and 5 down gives dx > dy and the outer
        // view takes the drag, while 5 and 5 stays here. With an outer view that is not
        // horizontal, 5 and 5 meets dx <= dy and goes to the outer one.
        const bool alongOuter = outer->horizontal ? dx > dy : dx <= dy;
        if (alongOuter) {
            sendToOuter = true;
            engine::ScrollRect::OnEndDrag(data);
        } else if (sendToOuter) {
            engine::ScrollRect::OnEndDrag(data);
        } else {
            outer->OnEndDrag(data);
        }
    }
    // Cleared after the first event, so a later change of direction cannot move the drag to the
    // other view.
    enteringDrag = false;
    if (sendToOuter && outer)
        outer->OnDrag(data);
    else
        engine::ScrollRect::OnDrag(data);
}

void KYRInnerScrollRect::OnEndDrag(engine::PointerEventData& data) {
    if (data.button != 0) return;
    if (sendToOuter) {
        if (engine::ScrollRect* outer = outerScroll.Get()) outer->OnEndDrag(data);
        // Reset for the next drag, which would otherwise start out assigned to the outer view.
        sendToOuter = false;
    }
    engine::ScrollRect::OnEndDrag(data);
}

void KYRInnerScrollRect::Inspect(engine::Inspector& in) {
    engine::ScrollRect::Inspect(in);
    engine::Publish(in, "outerScroll", outerScroll);
    engine::Publish(in, "sendToOuter", sendToOuter);
    engine::Publish(in, "enteringDrag", enteringDrag);
}
