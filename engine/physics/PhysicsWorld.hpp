#pragma once
// The colliders of one context, indexed for queries.
//
// Box2D's dynamic tree is the broad phase: one proxy per collider, with the collider's fattened
// world bounds. The world watches the transforms of its colliders (TransformWatcher): a collider
// whose transform's world values went stale, or whose own size or offset changed, joins a list of
// colliders to look at again. Before every query the world brings itself up to date: when the
// context's world epoch has not moved since the last sync nothing is done; otherwise the world
// shape of each listed collider is composed again and compared with what the world last saw, and
// only a changed shape moves its proxy. A query so costs the colliders that moved, not all of
// them. The exact answer is then the narrow phase of Geometry.hpp on the candidates the tree
// returns; the candidates' layers are read at the query.
//
// Colliders are kept in creation order (the order in which the collider components were first
// created, however often they left and re-entered the world). Every query that returns several
// colliders returns them in that order, and ties between casts are broken by it.
//
// Change stamps: a world-wide counter moves on each change that a stamp reader could observe (a
// collider entering or leaving the world, or its world shape, tag or layer changing); each
// collider keeps the counter's value at its own last change. A cache of collider-derived data (the
// path finder's grid) can remember the world stamp it was built at and rebuild only for colliders
// whose stamp is newer, and for colliders that are no longer visited by ForEachCollider. Tags and
// layers are compared with what the world last saw only when a stamp is read (ForEachCollider,
// CollidersChangedStamp, Collider2D::ChangeStamp), as no query depends on the last seen ones.
//
// Main thread only; one world per context (`Current()`).
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace engine {

class Collider2D;

class PhysicsWorld final : private TransformWatcher {
public:
    PhysicsWorld() = default;
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current context.
    static PhysicsWorld& Current();

    // Brings the broad phase and the shapes' change stamps up to date with the transforms (see
    // above). Every query and ForEachCollider call it; it costs the colliders that changed.
    void Sync();

    // Calls `fn` for every collider in the world, in creation order, after a Sync. `fn` must not
    // add colliders to the world or remove them (no enabling, disabling, activating or deactivating
    // of colliders or their objects); it may run queries.
    void ForEachCollider(const std::function<void(Collider2D&)>& fn);
    size_t ColliderCount() const { return m_colliders.size(); }
    // The world-wide change stamp, after a Sync.
    uint64_t CollidersChangedStamp();

    // Colliders on `mask` whose closed shape overlaps `probe`, in creation order, into `out`
    // (cleared first).
    void Overlap(const Shape2D& probe, LayerMask mask, std::vector<Collider2D*>& out);
    // The earliest created collider on `mask` overlapping `probe`, or nullptr.
    Collider2D* FirstOverlap(const Shape2D& probe, LayerMask mask);
    // The nearest collider on `mask` hit by `box` moving along `direction` for up to `distance`
    // (see SweepBoxAgainstShape; an infinite distance is allowed); equal distances go to the
    // earlier created collider. An empty result when nothing is hit.
    RaycastHit2D Cast(const BoxShape& box, Vec2 direction, float distance, LayerMask mask);
    // Every such hit, nearest first, equal distances in creation order, into `out` (cleared first).
    void CastAll(const BoxShape& box, Vec2 direction, float distance, LayerMask mask,
                 std::vector<RaycastHit2D>& out);

private:
    friend class Collider2D;
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    // Lists `c` to be looked at again at the next sync (its size or offset changed).
    void MarkDirty(Collider2D& c);
    void WorldValuesStale(Transform& t) override;
    // Sync, then the tags and layers compared with what the world last saw (see above).
    void SyncStamps();
    // Broad phase: colliders on `mask` whose fat bounds touch `bounds`, in creation order, into
    // m_candidates. A query inside the neighbourhood of the last tree walk (its bounds grown by
    // kNearbyMargin) filters the colliders kept from that walk instead of walking the tree again:
    // a walker's casts step by step mostly stay inside it.
    void Candidates(const Rect& bounds, LayerMask mask);
    // After a proxy entered the tree or its fat bounds changed: joins the neighbourhood if it
    // touches it.
    void NoteProxyChanged(Collider2D& c);
    // Candidates for a cast of `box` along the unit `dir` for `distance` (possibly infinite).
    void CastCandidates(const BoxShape& box, Vec2 dir, float distance, LayerMask mask);

    b2DynamicTree m_tree;
    std::vector<Collider2D*> m_colliders; // in the world, by creation order
    std::vector<Collider2D*> m_candidates;
    static constexpr float kNearbyMargin = 0.5f; // world units around a tree walk's query
    b2AABB m_nearbyBounds{};
    bool m_nearbyValid = false;
    std::vector<Collider2D*> m_nearby; // proxies touching m_nearbyBounds (and maybe more), by creation
    std::vector<Collider2D*> m_dirty;  // colliders to look at again, each once (Collider2D::m_dirty)
    uint64_t m_syncedEpoch = 0;
    uint64_t m_scannedEpoch = 0; // the world epoch at the last comparison of tags and layers
    uint64_t m_stamp = 0;
    int m_iterating = 0;
};

} // namespace engine
