#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

namespace {

b2AABB ToB2(const Rect& r) {
    b2AABB a;
    a.lowerBound.Set(r.x, r.y);
    a.upperBound.Set(r.x + r.w, r.y + r.h);
    return a;
}

bool CreatedBefore(const Collider2D* a, const Collider2D* b) {
    return a->InstanceId() < b->InstanceId();
}

// A query shape Box2D can take: finite, non-negative extents.
bool Valid(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && r.w >= 0 && r.h >= 0 && std::isfinite(r.w) &&
           std::isfinite(r.h);
}

} // namespace

PhysicsWorld::~PhysicsWorld() {
    for (Collider2D* c : m_colliders) {
        if (c->transform().watcher() == this) c->transform().SetWatcher(nullptr);
        c->m_world = nullptr;
        c->m_proxy = -1;
        c->m_dirty = false;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    return ContextLocal<PhysicsWorld>();
}

void PhysicsWorld::Add(Collider2D& c) {
    assert(m_iterating == 0 && "colliders entered the world during ForEachCollider");
    if (c.m_world == this) return;
    assert(!c.m_world && "a collider belongs to one world");
    Transform& t = c.transform();
    assert((!t.watcher() || t.watcher() == this) && "a transform has one watcher");
    t.SetWatcher(this);
    // Composed now, so that the next change of the transform's world values is told.
    t.WorldValues();
    Shape2D s = c.WorldShape();
    c.m_syncedShape = s;
    c.m_syncedTag = c.gameObject().tag();
    c.m_syncedTagStamp = c.gameObject().TagStamp();
    c.m_syncedLayer = c.gameObject().layer();
    Rect bounds = s.Bounds();
    c.m_proxy = m_tree.CreateProxy(ToB2(Valid(bounds) ? bounds : Rect{}), &c);
    NoteProxyChanged(c);
    c.m_world = this;
    m_colliders.insert(std::upper_bound(m_colliders.begin(), m_colliders.end(), &c, CreatedBefore), &c);
    c.m_stamp = ++m_stamp;
    // A shape unequal to itself (a NaN in it) is composed again at every sync.
    if (!(s == s)) MarkDirty(c);
}

void PhysicsWorld::Remove(Collider2D& c) {
    assert(m_iterating == 0 && "colliders left the world during ForEachCollider");
    if (c.m_world != this) return;
    if (m_nearbyValid) {
        auto near = std::lower_bound(m_nearby.begin(), m_nearby.end(), &c, CreatedBefore);
        if (near != m_nearby.end() && *near == &c) m_nearby.erase(near);
    }
    m_tree.DestroyProxy(c.m_proxy);
    c.m_proxy = -1;
    c.m_world = nullptr;
    auto it = std::lower_bound(m_colliders.begin(), m_colliders.end(), &c, CreatedBefore);
    assert(it != m_colliders.end() && *it == &c);
    if (it != m_colliders.end() && *it == &c) m_colliders.erase(it);
    if (c.m_dirty) {
        c.m_dirty = false;
        m_dirty.erase(std::find(m_dirty.begin(), m_dirty.end(), &c));
    }
    bool shared = false; // another collider of the object still in the world keeps the watch
    c.gameObject().ForEachComponent<Collider2D>([&](Collider2D& other) {
        if (other.m_world == this) shared = true;
    });
    if (!shared && c.transform().watcher() == this) c.transform().SetWatcher(nullptr);
    c.m_stamp = ++m_stamp;
}

void PhysicsWorld::MarkDirty(Collider2D& c) {
    if (c.m_dirty || c.m_world != this) return;
    c.m_dirty = true;
    m_dirty.push_back(&c);
}

void PhysicsWorld::WorldValuesStale(Transform& t) {
    t.gameObject().ForEachComponent<Collider2D>([this](Collider2D& c) { MarkDirty(c); });
}

void PhysicsWorld::Sync() {
    uint64_t epoch = Context::Current().WorldEpoch();
    if (epoch == m_syncedEpoch) return;
    m_syncedEpoch = epoch;
    size_t kept = 0;
    for (Collider2D* c : m_dirty) {
        // Composed again, so that the next change of the transform's world values is told.
        c->transform().WorldValues();
        Shape2D s = c->WorldShape();
        if (!(s == c->m_syncedShape)) {
            Rect bounds = s.Bounds();
            if (Valid(bounds)) {
                // The displacement lets the tree stretch the fat bounds ahead of a steady mover.
                b2Vec2 moved(s.center.x - c->m_syncedShape.center.x, s.center.y - c->m_syncedShape.center.y);
                if (!moved.IsValid()) moved.SetZero();
                if (m_tree.MoveProxy(c->m_proxy, ToB2(bounds), moved)) NoteProxyChanged(*c);
            }
            c->m_syncedShape = s;
            c->m_stamp = ++m_stamp;
        }
        // A shape unequal to itself (a NaN in it) stays listed: it counts as changed at every sync.
        if (s == s)
            c->m_dirty = false;
        else
            m_dirty[kept++] = c;
    }
    m_dirty.resize(kept);
}

void PhysicsWorld::SyncStamps() {
    Sync();
    uint64_t epoch = Context::Current().WorldEpoch();
    if (epoch == m_scannedEpoch) return;
    m_scannedEpoch = epoch;
    for (Collider2D* c : m_colliders) {
        bool changed = false;
        const GameObject& go = c->gameObject();
        if (go.layer() != c->m_syncedLayer) {
            c->m_syncedLayer = go.layer();
            changed = true;
        }
        // The tag is compared only after a SetTag since the last look.
        if (go.TagStamp() != c->m_syncedTagStamp) {
            c->m_syncedTagStamp = go.TagStamp();
            if (go.tag() != c->m_syncedTag) {
                c->m_syncedTag = go.tag();
                changed = true;
            }
        }
        if (changed) c->m_stamp = ++m_stamp;
    }
}

void PhysicsWorld::ForEachCollider(const std::function<void(Collider2D&)>& fn) {
    SyncStamps();
    ++m_iterating;
    for (Collider2D* c : m_colliders)
        fn(*c);
    --m_iterating;
}

uint64_t PhysicsWorld::CollidersChangedStamp() {
    SyncStamps();
    return m_stamp;
}

void PhysicsWorld::NoteProxyChanged(Collider2D& c) {
    if (!m_nearbyValid || !b2TestOverlap(m_tree.GetFatAABB(c.m_proxy), m_nearbyBounds)) return;
    auto at = std::lower_bound(m_nearby.begin(), m_nearby.end(), &c, CreatedBefore);
    if (at == m_nearby.end() || *at != &c) m_nearby.insert(at, &c);
}

void PhysicsWorld::Candidates(const Rect& bounds, LayerMask mask) {
    m_candidates.clear();
    if (mask.IsEmpty() || !Valid(bounds)) return;
    const b2AABB box = ToB2(bounds);
    const bool inside = m_nearbyValid && m_nearbyBounds.Contains(box);
    if (!inside) {
        // A new neighbourhood around the query: every proxy whose fat bounds touch it, kept up to
        // date by NoteProxyChanged and Remove, so that later queries inside it need no tree walk.
        m_nearbyBounds.lowerBound = box.lowerBound - b2Vec2(kNearbyMargin, kNearbyMargin);
        m_nearbyBounds.upperBound = box.upperBound + b2Vec2(kNearbyMargin, kNearbyMargin);
        m_nearbyValid = m_nearbyBounds.IsValid();
        m_nearby.clear();
        struct Collect {
            PhysicsWorld* world;
            bool QueryCallback(int32 proxy) {
                world->m_nearby.push_back(static_cast<Collider2D*>(world->m_tree.GetUserData(proxy)));
                return true;
            }
        } collect{this};
        m_tree.Query(&collect, m_nearbyValid ? m_nearbyBounds : box);
        std::sort(m_nearby.begin(), m_nearby.end(), CreatedBefore);
    }
    // Exactly the tree's answer for `box`: the neighbourhood holds every proxy whose fat bounds
    // touch it (and possibly some that no longer do), in creation order.
    for (Collider2D* c : m_nearby)
        if (mask.Contains(c->layer()) && b2TestOverlap(m_tree.GetFatAABB(c->m_proxy), box))
            m_candidates.push_back(c);
    if (!m_nearbyValid) m_nearby.clear();
}

void PhysicsWorld::CastCandidates(const BoxShape& box, Vec2 dir, float distance, LayerMask mask) {
    if (std::isinf(distance) && !(dir == Vec2{})) {
        // Unbounded: the tree cannot take an infinite box, and such casts are rare.
        m_candidates.clear();
        for (Collider2D* c : m_colliders)
            if (mask.Contains(c->layer())) m_candidates.push_back(c);
        return;
    }
    Vec2 end = box.center + dir * distance;
    float x0 = std::min(box.center.x, end.x) - box.halfExtents.x;
    float y0 = std::min(box.center.y, end.y) - box.halfExtents.y;
    float x1 = std::max(box.center.x, end.x) + box.halfExtents.x;
    float y1 = std::max(box.center.y, end.y) + box.halfExtents.y;
    Candidates({x0, y0, x1 - x0, y1 - y0}, mask);
}

void PhysicsWorld::Overlap(const Shape2D& probe, LayerMask mask, std::vector<Collider2D*>& out) {
    out.clear();
    Sync();
    Candidates(probe.Bounds(), mask);
    for (Collider2D* c : m_candidates)
        if (ShapesOverlap(probe, c->m_syncedShape)) out.push_back(c);
}

Collider2D* PhysicsWorld::FirstOverlap(const Shape2D& probe, LayerMask mask) {
    Sync();
    Candidates(probe.Bounds(), mask);
    for (Collider2D* c : m_candidates)
        if (ShapesOverlap(probe, c->m_syncedShape)) return c;
    return nullptr;
}

namespace {

// The cast's unit direction (zero for a zero direction), for the broad phase only: the sweeps take
// the caller's direction so that they answer exactly as the public Geometry functions do.
Vec2 Unit(Vec2 direction) {
    float len = direction.Length();
    return len > 0 && std::isfinite(len) ? direction / len : Vec2{};
}

// How far the broad phase must look: a negative or NaN distance is none, as the sweeps take it.
float Reach(Vec2 unit, float distance) {
    return unit == Vec2{} || !(distance >= 0) ? 0.0f : distance;
}

RaycastHit2D ToHit(Collider2D* c, const SweepHit& h, float distance) {
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.fraction = distance > 0 && std::isfinite(distance) ? h.distance / distance : 0;
    return hit;
}

} // namespace

RaycastHit2D PhysicsWorld::Cast(const BoxShape& box, Vec2 direction, float distance, LayerMask mask) {
    Sync();
    Vec2 unit = Unit(direction);
    CastCandidates(box, unit, Reach(unit, distance), mask);
    Collider2D* best = nullptr;
    SweepHit bestHit;
    for (Collider2D* c : m_candidates) {
        std::optional<SweepHit> h = SweepBoxAgainstShape(box, direction, distance, c->m_syncedShape);
        if (h && (!best || h->distance < bestHit.distance)) {
            best = c;
            bestHit = *h;
        }
    }
    return best ? ToHit(best, bestHit, distance) : RaycastHit2D{};
}

void PhysicsWorld::CastAll(const BoxShape& box, Vec2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit2D>& out) {
    out.clear();
    Sync();
    Vec2 unit = Unit(direction);
    CastCandidates(box, unit, Reach(unit, distance), mask);
    for (Collider2D* c : m_candidates)
        if (std::optional<SweepHit> h = SweepBoxAgainstShape(box, direction, distance, c->m_syncedShape))
            out.push_back(ToHit(c, *h, distance));
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}

} // namespace engine
