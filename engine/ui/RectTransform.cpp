/*
 * Computes a widget's rectangle on request by composing frames from its canvas down. FrameOf
 * climbs to the nearest canvas, then ChildFrame applies anchors, size and scale one level at a
 * time on the way back. No frame is stored, so a changed anchor or scale shows in the next query.
 * CanvasRect, Contains, ScreenRect and CanvasScale all read that one frame, while Place and
 * Stretch only write the fields it is computed from.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

Rect UIFrame::VisualRect() const {
    // A negative scale puts the far corner left of or above the origin; min and fabs turn the two
    // corners back into a rectangle of positive size.
    Vec2 a = origin, b = LocalToCanvas(size);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

UIFrame RectTransform::CanvasFrame(Canvas& canvas) {
    UIFrame f;
    f.canvas = &canvas;
    f.size = canvas.Size();
    return f;
}

std::optional<UIFrame> RectTransform::FrameOf(const GameObject& go) {
    // The canvas test comes before the climb, so a nested canvas starts a fresh frame and takes
    // nothing from its ancestors.
    if (Canvas* c = go.GetComponent<Canvas>()) return CanvasFrame(*c);
    const Transform* parent = go.transform().parent();
    if (!parent) return std::nullopt;
    std::optional<UIFrame> pf = FrameOf(parent->gameObject());
    if (!pf) return std::nullopt;
    return ChildFrame(*pf, go);
}

UIFrame RectTransform::ChildFrame(const UIFrame& pf, const GameObject& go) {
    Vec2 aMin{0, 0}, aMax{1, 1}, piv{0.5f, 0.5f}, pos, delta;
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        piv = rt->pivot;
        pos = rt->anchoredPosition;
        delta = rt->sizeDelta;
    }
    const Vec2 P = pf.size;
    const Vec2 size{(aMax.x - aMin.x) * P.x + delta.x, (aMax.y - aMin.y) * P.y + delta.y};
    // With a parent 720 wide, anchors 0.25 to 0.75, sizeDelta 20, pivot 0.5 and position 5, the
    // width is 360 + 20 = 380 and the pivot lies at 180 + 180 + 5 = 365. At scale 1 the left edge
    // is then 365 - 190 = 175.
    const Vec2 pivotInParent{aMin.x * P.x + (aMax.x - aMin.x) * P.x * piv.x + pos.x,
                             aMin.y * P.y + (aMax.y - aMin.y) * P.y * piv.y + pos.y};
    const Vec3 ls = go.transform().localScale();

    UIFrame f;
    f.canvas = pf.canvas;
    f.size = size;
    f.scale = {pf.scale.x * ls.x, pf.scale.y * ls.y};
    // The pivot is mapped with the parent's frame, so the object's own scale does not move it;
    // stepping back by the scaled pivot distance then gives the top-left corner.
    Vec2 pivotOnCanvas = pf.LocalToCanvas(pivotInParent);
    f.origin = {pivotOnCanvas.x - f.scale.x * piv.x * size.x, pivotOnCanvas.y - f.scale.y * piv.y * size.y};
    return f;
}

Rect RectTransform::CanvasRect() const {
    auto f = FrameOf(gameObject());
    return f ? f->VisualRect() : Rect{};
}

bool RectTransform::Contains(Vec2 p) const {
    auto f = FrameOf(gameObject());
    return f && f->VisualRect().Contains(p);
}

Rect RectTransform::ScreenRect() const {
    auto f = FrameOf(gameObject());
    if (!f) return {};
    Rect r = f->VisualRect();
    if (!f->canvas->IsWorldSpace()) return r;
    auto a = f->canvas->CanvasToScreen({r.x, r.y});
    auto b = f->canvas->CanvasToScreen({r.x + r.w, r.y + r.h});
    // Both corners must have a screen point; if either has none, the result is empty rather than
    // partial.
    if (!a || !b) return {};
    return {std::min(a->x, b->x), std::min(a->y, b->y), std::fabs(b->x - a->x), std::fabs(b->y - a->y)};
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Vec2 RectTransform::CanvasScale() const {
    auto f = FrameOf(gameObject());
    return f ? f->scale : Vec2{1, 1};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = {0.5f, 0.5f};
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(top + bottom)};
    // The centre shifts by half the difference of opposite insets: left 30 and right 10 give
    // sizeDelta.x -40 and position 10, so a 720 wide parent is covered from 30 to 710.
    anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
}

void RectTransform::Inspect(Inspector& in) {
    Publish(in, "anchorMin", anchorMin);
    Publish(in, "anchorMax", anchorMax);
    Publish(in, "pivot", pivot);
    Publish(in, "anchoredPosition", anchoredPosition);
    Publish(in, "sizeDelta", sizeDelta);
    PublishComputed(in, "rect", [this] {
        Rect r = CanvasRect();
        Json j = Json::array();
        for (float v : {r.x, r.y, r.w, r.h})
            j.push_back(v);
        return j;
    });
}

} // namespace engine
