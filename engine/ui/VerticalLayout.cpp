/*
 * Lays children out in one pass over a running y that grows downward, then takes this object's own
 * height from where y stopped. Child heights are only read here, so a height changed after the
 * pass counts from the next one.
 */
#include "engine/ui/VerticalLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void VerticalLayout::Rebuild() {
    float y = paddingTop;
    bool any = false;
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.IsDestroyed()) continue;
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt) continue;
        // Spacing precedes each placed child but the first, so skipped children leave no gap:
        // paddingTop 10, spacing 5 and heights 40 and 60 put the tops at 10 and 55.
        if (any) y += spacing;
        any = true;
        const float h = rt->sizeDelta.y;
        rt->anchorMin.y = rt->anchorMax.y = 0;
        if (childForceExpandWidth) {
            rt->anchorMin.x = 0;
            rt->anchorMax.x = 1;
            rt->sizeDelta.x = -(paddingLeft + paddingRight);
            // Paddings 10 and 30 with pivot 0.5 give -10, since the wider right padding moves the
            // centre left.
            rt->anchoredPosition.x = paddingLeft - rt->pivot.x * (paddingLeft + paddingRight);
        } else {
            rt->anchorMin.x = rt->anchorMax.x = 0;
            rt->anchoredPosition.x = paddingLeft + rt->pivot.x * rt->sizeDelta.x;
        }
        rt->anchoredPosition.y = y + rt->pivot.y * h;
        y += h;
    }
    if (!fitHeight) return;
    auto* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    const float total = y + paddingBottom;
    // sizeDelta is relative to the anchor span: remove what the parent contributes.
    float parentHeight = 0;
    if (const Transform* parent = transform().parent())
        if (auto pf = RectTransform::FrameOf(parent->gameObject())) parentHeight = pf->size.y;
    // With anchors 0 to 1 in a parent 600 high, a total of 800 gives 200; without a parent frame
    // the total stands.
    self->sizeDelta.y = total - (self->anchorMax.y - self->anchorMin.y) * parentHeight;
}

void VerticalLayout::Inspect(Inspector& in) {
    Publish(in, "spacing", spacing);
    Publish(in, "paddingLeft", paddingLeft);
    Publish(in, "paddingRight", paddingRight);
    Publish(in, "paddingTop", paddingTop);
    Publish(in, "paddingBottom", paddingBottom);
    Publish(in, "childForceExpandWidth", childForceExpandWidth);
    Publish(in, "fitHeight", fitHeight);
    PublishAction(in, "Rebuild", [this] { Rebuild(); });
}

} // namespace engine
