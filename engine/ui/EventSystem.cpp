#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/BackHandler.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

struct EventSystemRegistry {
    std::vector<Ref<EventSystem>> live; // enabled, in enable order
};

EventSystemRegistry& LiveEventSystems() {
    return ContextLocal<EventSystemRegistry>();
}

// The RectMasks above and on `go` (up to its canvas), given those above its parent.
int MasksAt(const GameObject& go, const Canvas& canvas, int masksAbove) {
    if (&go == &canvas.gameObject()) return masksAbove;
    const RectMask* mask = go.GetComponent<RectMask>();
    return mask && mask->enabled() ? masksAbove + 1 : masksAbove;
}

// Calls `hit(g)` for each raycast-target graphic on `go` itself that `p` hits, in draw order.
template <class F> void HitsOn(const GameObject& go, const UIFrame& frame, int masks, Vec2 p, F&& hit) {
    bool inside = false, looked = false;
    go.ForEachComponent<Graphic>([&](Graphic& g) {
        if (!g.raycastTarget || !g.isActiveAndEnabled()) return;
        if (!looked) {
            inside = frame.VisualRect().Contains(p);
            looked = true;
        }
        if (inside && (masks == 0 || g.Raycast(p))) hit(g);
    });
}

// Whether a walk of `canvas`' tree goes down into `child` (active, and not a nested canvas, which
// is a tree of its own).
bool Descends(const GameObject& child) {
    return child.activeInHierarchy() && !child.GetComponent<Canvas>();
}

// Appends to `out`, in draw order, the raycast-target graphics of `go`'s subtree within `canvas`
// (not descending into nested canvases) that `p` (canvas units) hits. Frames are carried down the
// walk, one level at a time, instead of being climbed again for every graphic; `masks` counts the
// enabled RectMasks above `go` (up to the canvas), and a graphic below one is left to
// Graphic::Raycast, which intersects them.
void HitGraphics(const GameObject& go, const Canvas& canvas, const UIFrame& frame, int masks, Vec2 p,
                 std::vector<Graphic*>& out) {
    masks = MasksAt(go, canvas, masks);
    HitsOn(go, frame, masks, p, [&out](Graphic& g) { out.push_back(&g); });
    for (const Transform* child : go.transform().children()) {
        const GameObject& c = child->gameObject();
        if (Descends(c)) HitGraphics(c, canvas, RectTransform::ChildFrame(frame, c), masks, p, out);
    }
}

// The top-most graphic HitGraphics would find, or nullptr: the same walk in reverse draw order
// (later children first, an object's own graphics after its children), stopping at the first hit.
Graphic* TopHit(const GameObject& go, const Canvas& canvas, const UIFrame& frame, int masks, Vec2 p) {
    masks = MasksAt(go, canvas, masks);
    const std::vector<Transform*>& children = go.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const GameObject& c = (*it)->gameObject();
        if (!Descends(c)) continue;
        if (Graphic* g = TopHit(c, canvas, RectTransform::ChildFrame(frame, c), masks, p)) return g;
    }
    Graphic* top = nullptr;
    HitsOn(go, frame, masks, p, [&top](Graphic& g) { top = &g; }); // the last one drawn is on top
    return top;
}

// Storage the pointer queries reuse (they run on every press and release): no allocation once
// warm. A query's result lives until the next query.
struct RaycastScratch {
    struct Hits {
        Canvas* canvas = nullptr;
        size_t begin = 0, end = 0; // its hits in `found`, in draw order
        std::vector<size_t> path;  // its scene path (sibling indices), for the order among canvases
    };
    std::vector<Graphic*> hits, found;
    std::vector<Canvas*> live;
    std::vector<size_t> bestPath, path;
    std::vector<Hits> canvases; // entries beyond those in use keep their path storage
    std::vector<Hits*> order;
};

// Every raycast-target graphic under the point, top-most first: canvases in hit order (see
// Canvas.hpp), and within one canvas later graphics first. Only the canvases with a hit are
// ordered, so the order among canvases costs nothing when the point misses them.
const std::vector<Graphic*>& RaycastGraphics(Vec2 screenPoint) {
    RaycastScratch& s = ContextLocal<RaycastScratch>();
    s.hits.clear();
    s.found.clear();
    s.order.clear();
    const Camera* camera = nullptr; // looked up once, and only when a WorldSpace canvas needs it
    bool cameraLooked = false;
    size_t used = 0;
    Canvas::Active(s.live);
    for (Canvas* c : s.live) {
        const Canvas& canvas = *c;
        if (canvas.IsWorldSpace() && !cameraLooked) {
            camera = Camera::main();
            cameraLooked = true;
        }
        auto local = canvas.ScreenToCanvas(screenPoint, camera);
        if (!local) continue;
        const size_t begin = s.found.size();
        HitGraphics(canvas.gameObject(), canvas, RectTransform::CanvasFrame(*c), 0, *local, s.found);
        if (s.found.size() == begin) continue;
        if (used == s.canvases.size()) s.canvases.emplace_back();
        RaycastScratch::Hits& h = s.canvases[used++];
        h.canvas = c;
        h.begin = begin;
        h.end = s.found.size();
        Canvas::ScenePathOf(canvas.transform(), h.path);
    }
    for (size_t i = 0; i < used; ++i)
        s.order.push_back(&s.canvases[i]);
    std::stable_sort(s.order.begin(), s.order.end(),
                     [](const RaycastScratch::Hits* a, const RaycastScratch::Hits* b) {
                         return Canvas::DrawsBelow(*a->canvas, a->path, *b->canvas, b->path);
                     });
    for (auto it = s.order.rbegin(); it != s.order.rend(); ++it)
        for (size_t i = (*it)->end; i > (*it)->begin; --i)
            s.hits.push_back(s.found[i - 1]);
    return s.hits;
}

// RaycastGraphics(screenPoint).front(), or nullptr, without walking what lies below it: canvases
// are taken top-most first by their sorting keys, the scene order settles ties among those that
// hit, and the walk ends with the first group of equal keys that has a hit.
Graphic* TopGraphic(Vec2 screenPoint) {
    RaycastScratch& s = ContextLocal<RaycastScratch>();
    Canvas::Active(s.live);
    std::stable_sort(s.live.begin(), s.live.end(),
                     [](const Canvas* a, const Canvas* b) { return Canvas::CompareDrawKeys(*a, *b) > 0; });
    const Camera* camera = nullptr;
    bool cameraLooked = false;
    for (size_t group = 0; group < s.live.size();) {
        size_t end = group + 1;
        while (end < s.live.size() && Canvas::CompareDrawKeys(*s.live[group], *s.live[end]) == 0)
            ++end;
        Graphic* best = nullptr;
        for (size_t i = group; i < end; ++i) {
            Canvas& canvas = *s.live[i];
            if (canvas.IsWorldSpace() && !cameraLooked) {
                camera = Camera::main();
                cameraLooked = true;
            }
            auto local = canvas.ScreenToCanvas(screenPoint, camera);
            if (!local) continue;
            Graphic* g = TopHit(canvas.gameObject(), canvas, RectTransform::CanvasFrame(canvas), 0, *local);
            if (!g) continue;
            if (!best) {
                best = g;
                Canvas::ScenePathOf(canvas.transform(), s.bestPath);
                continue;
            }
            // Later in the scene is on top (and of two on one object, the one enabled later).
            Canvas::ScenePathOf(canvas.transform(), s.path);
            if (!(s.path < s.bestPath)) {
                best = g;
                std::swap(s.path, s.bestPath);
            }
        }
        if (best) return best;
        group = end;
    }
    return nullptr;
}

GameObject* TopObject(Vec2 screenPoint) {
    Graphic* g = TopGraphic(screenPoint);
    return g ? &g->gameObject() : nullptr;
}

// The nearest active, enabled component at or above `go` that is a `H`.
template <class H> Component* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (!c->IsDestroyed() && c->isActiveAndEnabled() && ComponentCast<H>(c.get())) return c.get();
    return nullptr;
}

template <class H> H* Live(const Ref<Component>& r) {
    Component* c = r.Get();
    if (!c || c->IsDestroyed() || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<H*>(c);
}

} // namespace

EventSystem* EventSystem::current() {
    for (auto& r : LiveEventSystems().live)
        if (EventSystem* e = r.Get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    return TopGraphic(Context::Current().InputState().pointerPosition) != nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<GameObject*> out;
    for (Graphic* g : RaycastGraphics(screenPoint)) {
        GameObject* go = &g->gameObject();
        if (out.empty() || out.back() != go) out.push_back(go);
    }
    return out;
}

Button* EventSystem::ButtonAt(Vec2 screenPoint) const {
    GameObject* top = TopObject(screenPoint);
    return static_cast<Button*>(FindHandler<Button>(top));
}

void EventSystem::OnEnable() {
    auto& live = LiveEventSystems().live;
    live.push_back(Ref<EventSystem>(this));
    if (current() != this)
        Log::Warn("EventSystem on {}: another EventSystem is current; this one stays idle",
                  gameObject().Path());
}

void EventSystem::OnDisable() {
    Cancel();
    std::erase_if(LiveEventSystems().live,
                  [this](const Ref<EventSystem>& r) { return r.Get() == this || r.IsNull(); });
}

void EventSystem::OfferBack() {
    std::vector<Ref<Component>> handlers;
    gameObject().scene().ForEachObject(
        [&](GameObject& go) {
            for (auto& c : go.components())
                if (c->isActiveAndEnabled() && ComponentCast<BackHandler>(c.get()))
                    handlers.push_back(Ref<Component>(c.get()));
        },
        false);
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        Component* c = it->Get();
        if (!c || !c->isActiveAndEnabled()) continue; // an earlier handler closed it
        if (ComponentCast<BackHandler>(c)->OnBack()) return;
    }
}

void EventSystem::Update() {
    // The usual scene has one: first in the list and enabled is current() without the search.
    const auto& live = LiveEventSystems().live;
    const bool first = !live.empty() && live.front().Get() == this && isActiveAndEnabled();
    if (!first && current() != this) return;
    const Input& in = Context::Current().InputState();
    if (in.backPressedThisFrame) OfferBack();
    const Vec2 pos = in.pointerPosition;
    const bool pressed = in.pointerPressedThisFrame, released = in.pointerReleasedThisFrame;

    if (pressed && released && in.pointerHeld) {
        // Released, then pressed again within the frame: the old press ends where it last was.
        if (m_active) Release(m_lastPosition);
        Press(in.pointerPressPosition);
        if (!(pos == in.pointerPressPosition)) Move(pos);
    } else if (pressed) {
        if (m_active) Release(m_lastPosition);
        Press(in.pointerPressPosition);
        if (!(pos == in.pointerPressPosition)) Move(pos);
        if (released) Release(pos);
    } else if (released) {
        if (m_active) {
            if (!(pos == m_lastPosition)) Move(pos);
            Release(pos);
        }
    } else if (m_active) {
        if (!in.pointerHeld)
            Cancel(); // the release happened while nobody listened
        else if (!(pos == m_lastPosition))
            Move(pos);
    }
    m_lastPosition = pos;
}

void EventSystem::Press(Vec2 p) {
    m_data = PointerEventData{};
    m_data.position = p;
    m_data.pressPosition = p;
    GameObject* hit = TopObject(p);
    m_pressHandler = FindHandler<PointerHandler>(hit);
    m_dragHandler = FindHandler<DragHandler>(hit);
    m_active = true;
    m_dragging = false;
    m_eligibleForClick = true;
    m_lastPosition = p;
    if (auto* h = Live<PointerHandler>(m_pressHandler)) h->OnPointerDown(m_data);
    if (auto* d = Live<DragHandler>(m_dragHandler)) d->OnInitializePotentialDrag(m_data);
}

void EventSystem::Move(Vec2 p) {
    if (!m_active) return;
    m_data.delta = p - m_data.position;
    m_data.position = p;
    m_lastPosition = p;
    if (!m_dragging) {
        auto* d = Live<DragHandler>(m_dragHandler);
        if (!d) return;
        if (m_data.useDragThreshold && Vec2::Distance(p, m_data.pressPosition) < dragThreshold) return;
        m_dragging = true;
        m_data.dragging = true;
        d->OnBeginDrag(m_data);
        if (m_pressHandler.Get() != m_dragHandler.Get()) {
            // The press turned into a drag of something else (a list under a button): no click.
            if (auto* h = Live<PointerHandler>(m_pressHandler)) h->OnPointerUp(m_data);
            m_pressHandler.Reset();
            m_eligibleForClick = false;
        }
    }
    if (auto* d = Live<DragHandler>(m_dragHandler)) d->OnDrag(m_data);
}

void EventSystem::Release(Vec2 p) {
    if (!m_active) return;
    m_data.delta = p - m_data.position;
    m_data.position = p;
    m_active = false;
    Ref<Component> press = m_pressHandler, drag = m_dragHandler;
    bool dragging = m_dragging, eligible = m_eligibleForClick;
    m_pressHandler.Reset();
    m_dragHandler.Reset();
    m_dragging = false;
    if (auto* h = Live<PointerHandler>(press)) {
        h->OnPointerUp(m_data);
        Component* over = FindHandler<PointerHandler>(TopObject(p));
        if (eligible && over == press.Get()) {
            if (auto* again = Live<PointerHandler>(press)) again->OnPointerClick(m_data);
        }
    }
    if (dragging)
        if (auto* d = Live<DragHandler>(drag)) d->OnEndDrag(m_data);
    m_data.dragging = false;
}

void EventSystem::Cancel() {
    if (!m_active) return;
    m_active = false;
    if (auto* h = Live<PointerHandler>(m_pressHandler)) h->OnPointerUp(m_data);
    if (m_dragging)
        if (auto* d = Live<DragHandler>(m_dragHandler)) d->OnEndDrag(m_data);
    m_pressHandler.Reset();
    m_dragHandler.Reset();
    m_dragging = false;
    m_data.dragging = false;
}

void EventSystem::Inspect(Inspector& in) {
    Publish(in, "dragThreshold", dragThreshold);
    PublishComputed(in, "pointerOverGameObject", [this] { return IsPointerOverGameObject(); });
    PublishComputed(in, "dragging", [this] { return IsDragging(); });
}

} // namespace engine
