/*
 * Converts points between screen, canvas and world units, and lists a context's enabled canvases
 * in draw order. OnEnable and OnDisable keep a per-context registry, which Active and
 * ActiveInDrawOrder filter again on each call. Order is decided by CompareDrawKeys first and, on a
 * tie, by the paths ScenePathOf builds. Screen conversions of a WorldSpace canvas combine a camera
 * with the CanvasToWorld or WorldToCanvas mapping.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

namespace {

struct CanvasRegistry {
    // Room for a match's canvases from the start, so that one enabled mid-match (an item view made
    // as the camera reaches it) does not grow the list.
    CanvasRegistry() { live.reserve(256); }
    std::vector<Ref<Canvas>> live; // enabled canvases, in enable order
};

CanvasRegistry& Registry() {
    return ContextLocal<CanvasRegistry>();
}

} // namespace

// Climbs from t to the root, so the indices come out leaf first and are reversed at the end. A
// parent's path is a prefix of its child's and compares smaller: {0, 2} sorts before {0, 2, 0},
// which sorts before {0, 3}.
void Canvas::ScenePathOf(const Transform& t, std::vector<size_t>& out) {
    out.clear();
    for (const Transform* p = &t; p; p = p->parent())
        out.push_back(p->GetSiblingIndex());
    std::reverse(out.begin(), out.end());
}

int Canvas::CompareDrawKeys(const Canvas& a, const Canvas& b) {
    bool aScreen = !a.IsWorldSpace(), bScreen = !b.IsWorldSpace();
    if (aScreen != bScreen) return aScreen ? 1 : -1;
    // Two screen canvases skip this test, so a sortingLayer set on them has no effect on their
    // order.
    if (!aScreen && a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer ? -1 : 1;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder ? -1 : 1;
    return 0;
}

bool Canvas::DrawsBelow(const Canvas& a, const std::vector<size_t>& pa, const Canvas& b,
                        const std::vector<size_t>& pb) {
    const int keys = CompareDrawKeys(a, b);
    // Canvases on one object have equal paths, so neither is below the other; std::sort requires
    // such a strict comparison.
    return keys != 0 ? keys < 0 : pa < pb;
}

Vec2 Canvas::Size() const {
    if (renderMode == RenderMode::ScreenSpace) return {kCanvasWidth, kCanvasHeight};
    return size;
}

Vec2 Canvas::WorldPerCanvasUnit() const {
    if (renderMode == RenderMode::ScreenSpace) return {1, 1};
    Vec3 s = transform().lossyScale();
    // The absolute value keeps a negative scale from mirroring the canvas mapping.
    return {worldUnitsPerPixel * std::fabs(s.x), worldUnitsPerPixel * std::fabs(s.y)};
}

Vec3 Canvas::CanvasToWorld(Vec2 p) const {
    Vec3 c = transform().position();
    Vec2 k = WorldPerCanvasUnit();
    // Offsets are taken from the centre and y changes sign. With size 100 x 100 and 0.01 world
    // units per canvas unit, the top-right corner (100, 0) lands 0.5 right of and 0.5 above the
    // centre.
    return {c.x + (p.x - size.x / 2) * k.x, c.y - (p.y - size.y / 2) * k.y, c.z};
}

Vec2 Canvas::WorldToCanvas(Vec3 w) const {
    Vec3 c = transform().position();
    Vec2 k = WorldPerCanvasUnit();
    // A zero scale collapses the canvas to its centre.
    float x = k.x != 0 ? (w.x - c.x) / k.x : 0;
    float y = k.y != 0 ? (w.y - c.y) / k.y : 0;
    return {size.x / 2 + x, size.y / 2 - y};
}

std::optional<Vec2> Canvas::ScreenToCanvas(Vec2 screen) const {
    if (renderMode == RenderMode::ScreenSpace) return screen;
    return ScreenToCanvas(screen, Camera::main());
}

std::optional<Vec2> Canvas::ScreenToCanvas(Vec2 screen, const Camera* cam) const {
    if (renderMode == RenderMode::ScreenSpace) return screen;
    if (!cam) return std::nullopt;
    return WorldToCanvas(cam->ScreenToWorldPoint(screen));
}

std::optional<Vec2> Canvas::CanvasToScreen(Vec2 p) const {
    if (renderMode == RenderMode::ScreenSpace) return p;
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(CanvasToWorld(p));
}

bool Canvas::DrawsBelow(const Canvas& a, const Canvas& b) {
    std::vector<size_t> pa, pb;
    ScenePathOf(a.transform(), pa);
    ScenePathOf(b.transform(), pb);
    return DrawsBelow(a, pa, b, pb);
}

namespace {
struct DrawOrderScratch {
    struct Keyed {
        Canvas* canvas = nullptr;
        std::vector<size_t> path;
    };
    std::vector<Keyed> keyed; // entries beyond `used` keep their path storage for the next call
    std::vector<Keyed*> order;
};
} // namespace

std::vector<Canvas*> Canvas::ActiveInDrawOrder() {
    std::vector<Canvas*> out;
    ActiveInDrawOrder(out);
    return out;
}

void Canvas::ActiveInDrawOrder(std::vector<Canvas*>& out) {
    DrawOrderScratch& scratch = ContextLocal<DrawOrderScratch>();
    size_t used = 0;
    for (auto& r : Registry().live)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled()) {
            if (used == scratch.keyed.size()) scratch.keyed.emplace_back();
            DrawOrderScratch::Keyed& k = scratch.keyed[used++];
            k.canvas = c;
            ScenePathOf(c->transform(), k.path);
        }
    scratch.order.clear();
    // Pointers are taken only after the loop above, because emplace_back may move the entries of
    // keyed. Sorting the pointers leaves the entries and their path storage in place.
    for (size_t i = 0; i < used; ++i)
        scratch.order.push_back(&scratch.keyed[i]);
    std::sort(scratch.order.begin(), scratch.order.end(),
              [](const DrawOrderScratch::Keyed* a, const DrawOrderScratch::Keyed* b) {
                  return DrawsBelow(*a->canvas, a->path, *b->canvas, b->path);
              });
    out.clear();
    for (const DrawOrderScratch::Keyed* k : scratch.order)
        out.push_back(k->canvas);
}

void Canvas::Active(std::vector<Canvas*>& out) {
    out.clear();
    for (auto& r : Registry().live)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
}

void Canvas::OnEnable() {
    Registry().live.push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
    auto& live = Registry().live;
    // Entries whose canvas no longer resolves are dropped along with this one.
    std::erase_if(live, [this](const Ref<Canvas>& r) { return r.Get() == this || r.IsNull(); });
}

void Canvas::Inspect(Inspector& in) {
    Publish(in, "renderMode", renderMode);
    Publish(in, "sortingOrder", sortingOrder);
    Publish(in, "sortingLayer", sortingLayer);
    Publish(in, "worldUnitsPerPixel", worldUnitsPerPixel);
    Publish(in, "size", size);
}

} // namespace engine
