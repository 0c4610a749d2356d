/*
 * Works out where a graphic sits on its canvas, whether a point hits it, and with what colour and
 * clip it draws. Draw and Raycast both start from the object's UIFrame and narrow it by the same
 * MaskRect, so a graphic is hit only where its masks let it show. Draw fills a DrawContext and
 * hands it to the subclass' Submit, which only has to turn it into a command.
 */
#include "engine/ui/Graphic.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"

namespace engine {

namespace {

// Edges count: rectangles that merely touch overlap, so a graphic flush with its mask's border is
// still submitted.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The size is not clamped, so disjoint inputs give a negative one: x spans 0..10 and 20..30 yield
// x = 20, w = -10. Intersecting that with more rectangles keeps it negative, which Draw relies on
// to cull.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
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

// Walks from this object up to (excluding) its canvas' object.
std::optional<Rect> Graphic::MaskRect(const UIFrame& frame) const {
    std::optional<Rect> out;
    const GameObject* canvasObject = &frame.canvas->gameObject();
    // The walk starts at the graphic's own object, so a RectMask beside the graphic clips it too,
    // while one on the canvas' object does not.
    for (const Transform* t = &transform(); t && &t->gameObject() != canvasObject; t = t->parent()) {
        const RectMask* mask = t->gameObject().GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        auto mf = RectTransform::FrameOf(t->gameObject());
        if (!mf) continue;
        Rect m = mf->VisualRect();
        out = out ? Intersect(*out, m) : m;
    }
    return out;
}

bool Graphic::InsideMasks(const UIFrame& frame, Vec2 point) const {
    std::optional<Rect> m = MaskRect(frame);
    return !m || m->Contains(point);
}

bool Graphic::Raycast(Vec2 p) const {
    auto f = RectTransform::FrameOf(gameObject());
    if (!f || !f->VisualRect().Contains(p)) return false;
    return InsideMasks(*f, p);
}

// Multiplies the groups' alphas, each clamped to 0..1, so two nested groups at 0.5 give 0.25.
// Unlike the mask walk, this one includes the canvas' own object, since the break comes after its
// groups are applied. With a null canvas it runs to the root.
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
    const std::optional<Rect> mask = MaskRect(*f);
    // The sign tests must stay beside Overlaps: a mask with x = 20, w = -10 would pass it against
    // a graphic spanning 0..100.
    if (mask && (mask->w < 0 || mask->h < 0 || !Overlaps(r, *mask))) return;
    DrawContext ctx;
    ctx.clip = {};
    // Same product as DrawnColor, using the canvas already found; change both together.
    ctx.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * GroupAlpha(&cv)};
    if (ctx.color.a <= 0) return;
    ctx.scale = f->scale;
    ctx.order = cv.sortingOrder;
    Vec2 center{r.x + r.w / 2, r.y + r.h / 2};
    if (cv.IsWorldSpace()) {
        ctx.space = DrawSpace::World;
        ctx.unitsPerCanvasUnit = cv.WorldPerCanvasUnit();
        // Centre, size and clip all turn into world units here, but ctx.scale stays in canvas
        // units per local unit, so a Submit that needs lengths must also apply unitsPerCanvasUnit.
        ctx.center = cv.CanvasToWorld(center).xy();
        ctx.size = {r.w * ctx.unitsPerCanvasUnit.x, r.h * ctx.unitsPerCanvasUnit.y};
        ctx.sortingLayer = cv.sortingLayer;
        if (mask) {
            ctx.clip.active = true;
            ctx.clip.center = cv.CanvasToWorld({mask->x + mask->w / 2, mask->y + mask->h / 2}).xy();
            ctx.clip.size = {mask->w * ctx.unitsPerCanvasUnit.x, mask->h * ctx.unitsPerCanvasUnit.y};
        }
    } else {
        ctx.space = DrawSpace::Canvas;
        ctx.unitsPerCanvasUnit = {1, 1};
        ctx.center = center;
        ctx.size = {r.w, r.h};
        ctx.sortingLayer = 0;
        if (mask) ctx.clip = {true, {mask->x + mask->w / 2, mask->y + mask->h / 2}, {mask->w, mask->h}};
    }
    Submit(out, ctx);
}

void Graphic::Inspect(Inspector& in) {
    Publish(in, "color", color);
    Publish(in, "raycastTarget", raycastTarget);
}

} // namespace engine
