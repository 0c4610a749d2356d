/*
 * Turns pointer drags into movement of the content and keeps large content covering the view.
 * OnBeginDrag records where the pointer and the content started, and OnDrag works out its target
 * from those two, so travel beyond a clamped edge does not add up as an error. Drags and
 * LateUpdate both go through MoveContent, which writes the position and then clamps it. Rectangles
 * are compared in canvas units, and the corrections are divided by the parent's scale to become
 * anchored-position units.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {

// How far content [cMin, cMin+cSize] must move to cover the view [vMin, vMin+vSize].
float ClampOffset(float cMin, float cSize, float vMin, float vSize) {
    // Content smaller than the view would make lo greater than hi below, which std::clamp does not
    // allow.
    if (cSize <= vSize) return 0;
    // For a view from 0 to 500 and content 800 long, the start may lie between -300 and 0: content
    // at 40 gets an offset of -40, content at -350 one of 50.
    float lo = vMin + vSize - cSize, hi = vMin;
    return std::clamp(cMin, lo, hi) - cMin;
}

float Normalized(float cMin, float cSize, float vMin, float vSize) {
    if (cSize <= vSize) return 0;
    // Content 800 long at -150 in a view of 500 at 0 gives 150 / 300 = 0.5. The return above keeps
    // the divisor positive.
    return Clamp01((vMin - cMin) / (cSize - vSize));
}

// Canvas units that one unit of `rt`'s anchored position moves it by.
Vec2 ParentScale(const RectTransform& rt) {
    // The parent's scale counts, not the content's own, because ChildFrame maps the anchored
    // position through the parent's frame.
    if (const Transform* parent = rt.transform().parent())
        if (auto pf = RectTransform::FrameOf(parent->gameObject())) return pf->scale;
    return {1, 1};
}

} // namespace

std::optional<Rect> ScrollRect::ViewRect() const {
    const GameObject& go = viewport ? viewport->gameObject() : gameObject();
    auto f = RectTransform::FrameOf(go);
    if (!f) return std::nullopt;
    return f->VisualRect();
}

std::optional<Vec2> ScrollRect::LocalPoint(Vec2 screen) const {
    const Canvas* c = gameObject().GetComponentInParent<Canvas>();
    if (!c) return std::nullopt;
    return c->ScreenToCanvas(screen);
}

void ScrollRect::MoveContent(Vec2 anchored) {
    RectTransform* c = content.Get();
    auto view = ViewRect();
    if (!c || !view) return;
    Rect before = c->CanvasRect();
    if (horizontal && before.w > view->w) c->anchoredPosition.x = anchored.x;
    if (vertical && before.h > view->h) c->anchoredPosition.y = anchored.y;
    // Measured again after the write, since the clamp has to see the new position.
    Rect r = c->CanvasRect();
    Vec2 scale = ParentScale(*c);
    // A zero scale would divide by zero, and no anchored position could move the content then.
    if (horizontal && scale.x != 0)
        c->anchoredPosition.x += ClampOffset(r.x, r.w, view->x, view->w) / scale.x;
    if (vertical && scale.y != 0) c->anchoredPosition.y += ClampOffset(r.y, r.h, view->y, view->h) / scale.y;
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.Get();
    auto view = ViewRect();
    if (!c || !view) return {};
    Rect r = c->CanvasRect();
    return {Normalized(r.x, r.w, view->x, view->w), Normalized(r.y, r.h, view->y, view->h)};
}

// The inverse of normalizedPosition: 0.5 with content 800 long in a view of 500 at 0 puts the
// content's start at -150. The axis flags are not consulted, so code can also scroll an axis that
// drags leave alone.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = content.Get();
    auto view = ViewRect();
    if (!c || !view) return;
    Rect r = c->CanvasRect();
    Vec2 scale = ParentScale(*c);
    if (r.w > view->w && scale.x != 0)
        c->anchoredPosition.x += (view->x - Clamp01(p.x) * (r.w - view->w) - r.x) / scale.x;
    if (r.h > view->h && scale.y != 0)
        c->anchoredPosition.y += (view->y - Clamp01(p.y) * (r.h - view->h) - r.y) / scale.y;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled()) return;
    RectTransform* c = content.Get();
    // From the press, not from where the drag threshold was crossed: the grabbed point stays
    // under the pointer.
    auto p = LocalPoint(data.pressPosition);
    // Without content or a canvas point the drag never starts, and OnDrag then ignores the
    // movements that follow.
    if (!c || !p) return;
    m_dragging = true;
    m_pointerStart = *p;
    m_contentStart = c->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_dragging || data.button != 0) return;
    RectTransform* c = content.Get();
    auto p = LocalPoint(data.position);
    if (!c || !p) return;
    // The pointer moves in canvas units; the content's anchored position is in its parent's units.
    Vec2 parentScale = ParentScale(*c);
    Vec2 d = *p - m_pointerStart;
    Vec2 target = m_contentStart;
    // A pointer travel of 60 canvas units under a parent scale of 2 moves the anchored position by
    // 30.
    if (parentScale.x != 0) target.x += d.x / parentScale.x;
    if (parentScale.y != 0) target.y += d.y / parentScale.y;
    MoveContent(target);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != 0) return;
    m_dragging = false;
}

void ScrollRect::LateUpdate() {
    // Content that shrank or moved from code is brought back within bounds.
    if (RectTransform* c = content.Get()) MoveContent(c->anchoredPosition);
}

void ScrollRect::OnDisable() {
    // Ends a drag cut off by disabling, so that later movements do not continue it from old start
    // points.
    m_dragging = false;
}

void ScrollRect::Inspect(Inspector& in) {
    Publish(in, "horizontal", horizontal);
    Publish(in, "vertical", vertical);
    Publish(in, "content", content);
    Publish(in, "viewport", viewport);
    Vec2 n = normalizedPosition(), before = n;
    Publish(in, "normalizedPosition", n);
    // Written back only if Publish changed it; otherwise merely inspecting could nudge the content
    // through rounding.
    if (!(n == before)) SetNormalizedPosition(n);
    PublishComputed(in, "dragging", [this] { return m_dragging; });
}

} // namespace engine
