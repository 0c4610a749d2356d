#include "engine/ui/Graphic.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"

namespace engine {

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

} // namespace

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Rect Graphic::CanvasRect() const {
    auto f = RectTransform::FrameOf(gameObject());
    return f ? f->VisualRect() : Rect{};
}

// Walks from this object up to (excluding) its canvas' object; with `cull`, tests that the rectangle
// overlaps every mask, otherwise that `point` lies inside every mask.
bool Graphic::InsideMasks(const UIFrame& frame, Vec2 point, const Rect* cull) const {
    const GameObject* canvasObject = &frame.canvas->gameObject();
    for (const Transform* t = &transform(); t && &t->gameObject() != canvasObject; t = t->parent()) {
        const RectMask* mask = t->gameObject().GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        auto mf = RectTransform::FrameOf(t->gameObject());
        if (!mf) continue;
        Rect m = mf->VisualRect();
        if (cull ? !Overlaps(*cull, m) : !m.Contains(point)) return false;
    }
    return true;
}

bool Graphic::Raycast(Vec2 p) const {
    auto f = RectTransform::FrameOf(gameObject());
    if (!f || !f->VisualRect().Contains(p)) return false;
    return InsideMasks(*f, p, nullptr);
}

float Graphic::GroupAlpha(const Canvas* c) const {
    float a = 1;
    const GameObject* canvasObject = c ? &c->gameObject() : nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled()) a *= Clamp01(g->alpha);
        if (&t->gameObject() == canvasObject) break;
    }
    return a;
}

Color Graphic::DrawnColor() const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.a *= GroupAlpha(canvas());
    return c;
}

void Graphic::Draw(DrawList& out) {
    auto f = RectTransform::FrameOf(gameObject());
    if (!f || !f->canvas->isActiveAndEnabled()) return;
    const Canvas& cv = *f->canvas;
    Rect r = f->VisualRect();
    if (!InsideMasks(*f, {}, &r)) return;
    DrawContext ctx;
    ctx.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * GroupAlpha(&cv)};
    if (ctx.color.a <= 0) return;
    ctx.scale = f->scale;
    ctx.order = cv.sortingOrder;
    Vec2 center{r.x + r.w / 2, r.y + r.h / 2};
    if (cv.IsWorldSpace()) {
        ctx.space = DrawSpace::World;
        ctx.unitsPerCanvasUnit = cv.WorldPerCanvasUnit();
        ctx.center = cv.CanvasToWorld(center).xy();
        ctx.size = {r.w * ctx.unitsPerCanvasUnit.x, r.h * ctx.unitsPerCanvasUnit.y};
        ctx.sortingLayer = cv.sortingLayer;
    } else {
        ctx.space = DrawSpace::Canvas;
        ctx.unitsPerCanvasUnit = {1, 1};
        ctx.center = center;
        ctx.size = {r.w, r.h};
        ctx.sortingLayer = 0;
    }
    Submit(out, ctx);
}

void Graphic::Inspect(Inspector& in) {
    Publish(in, "color", color);
    Publish(in, "raycastTarget", raycastTarget);
}

} // namespace engine
