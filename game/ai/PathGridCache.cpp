/*
 * Turns the physics world's colliders into passable flags per cell and keeps them current by
 * increments. An update runs in a fixed order: colliders are merged into per-cell record lists,
 * the slots of building colliders are polled, and the flags for the requested tag set are brought
 * up to date. The first two stages talk to the last only through a log of dirty cell rectangles
 * with running numbers; each view remembers how far it has read and replays the rest. The cell
 * lists hold colliders of any tag, so one geometry pass serves all tag sets, and tags are applied
 * only when a flag is computed.
 */
#include "game/ai/PathGridCache.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/ai/GridAStarSearch.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"

namespace {

// Tag sets kept at once. ViewFor drops the least recently used beyond this, and a dropped set is
// computed in full when next asked for.
constexpr size_t kMaxViews = 4;
// Beyond this many pending cell rectangles a lagging view is recomputed in full instead.
constexpr size_t kMaxEvents = 4096;

// The test the physics world applies to a query shape before its broad phase: a probe whose
// bounds are not finite finds nothing.
bool ProbeIsQueryable(const engine::Shape2D& probe) {
    engine::Rect r = probe.Bounds();
    return std::isfinite(r.x) && std::isfinite(r.y) && r.w >= 0 && r.h >= 0 && std::isfinite(r.w) &&
           std::isfinite(r.h);
}

} // namespace

bool PathGridCache::SlotBlocks(const engine::GameObject& go) {
    return SlotBlocks(go.GetComponent<KYRItemMono>());
}

// Only the front layer counts, and each missing link (no slot, no layer, no core, no config) means
// the slot does not block.
bool PathGridCache::SlotBlocks(const KYRItemMono* slot) {
    if (!slot || slot->listItemCore.empty() || !slot->listItemCore.front()) return false;
    const KYRItemCore* core = slot->listItemCore.front()->core.get();
    const KYRItemConfig* config = core ? core->itemConfig() : nullptr;
    return config && config->isObstacle;
}

// The tag tables survive on purpose or not at no cost: ids stay valid because they depend only on
// the tag text. Event numbers may restart at 0 only because the views that remember them are
// dropped here too.
void PathGridCache::Clear() {
    m_built = false;
    m_cellColliders.clear();
    m_records.clear();
    m_freeRecords.clear();
    m_order.clear();
    m_buildings.clear();
    m_views.clear();
    m_events.clear();
    m_eventBase = 0;
}

const std::vector<uint8_t>& PathGridCache::Update(const PathGridPlacement& placement,
                                                  const std::vector<std::string>& tags) {
    // A NaN step or radius never compares equal to itself, so such a placement rebuilds on every
    // call.
    if (!m_built || !(placement == m_placement)) Rebuild(placement);
    // The order matters: the sync refills m_buildings, which the building check walks, and both
    // append events that Refresh must see in this same call.
    SyncGeometry();
    CheckBuildings();
    View& view = ViewFor(tags);
    Refresh(view);

    // An event may go once the slowest view has applied it. With base 10, five events and views at
    // 15 and 12, two events are erased and the base becomes 12, so the remaining ones keep their
    // numbers.
    uint64_t oldest = m_eventBase + m_events.size();
    for (const View& v : m_views)
        oldest = std::min(oldest, v.applied);
    if (oldest > m_eventBase) {
        m_events.erase(m_events.begin(), m_events.begin() + static_cast<ptrdiff_t>(oldest - m_eventBase));
        m_eventBase = oldest;
    }
    if (m_events.size() > kMaxEvents) {
        // A tag set not asked for in a long time: it will be recomputed in full when it is.
        m_eventBase += m_events.size();
        // The view just refreshed has applied everything and so equals the new base, while a
        // lagging one now falls below it, which Refresh takes as the sign to recompute in full.
        m_events.clear();
    }
    return view.passable;
}

// Cell lists, records and views all depend on the grid's size and position, so none is carried
// over. The two extra columns and rows are the border of the padded layout: a 10 by 10 grid gets
// 12 * 12 = 144 lists.
void PathGridCache::Rebuild(const PathGridPlacement& placement) {
    Clear();
    m_placement = placement;
    m_built = true;
    ++m_stats.fullRebuilds;
    m_probeValid = std::isfinite(placement.radius) && placement.radius >= 0;
    const int w = std::max(placement.maxX, 0) + 2;
    m_height = std::max(placement.maxY, 0) + 2;
    m_cellColliders.assign(static_cast<size_t>(w) * static_cast<size_t>(m_height), {});
    m_geometryValid = false;
}

// Ids are dense, start at 0 and are never reused, so they index m_tagNames, m_tagIsBuilding and
// each view's `relevant` directly.
int PathGridCache::TagId(const std::string& tag) {
    auto it = m_tagIds.find(tag);
    if (it != m_tagIds.end()) return it->second;
    const int id = static_cast<int>(m_tagNames.size());
    m_tagIds.emplace(tag, id);
    m_tagNames.push_back(tag);
    m_tagIsBuilding.push_back(tag == "Building");
    return id;
}

// Returns an index, since growing m_records may move the records and invalidate references to
// them. A recycled record is reset first, so its empty `covered` makes the Unrasterise at the
// start of Rasterise do nothing.
uint32_t PathGridCache::NewRecord(engine::Collider2D& c) {
    uint32_t r;
    if (!m_freeRecords.empty()) {
        r = m_freeRecords.back();
        m_freeRecords.pop_back();
        m_records[r] = Record{};
    } else {
        r = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
    }
    m_records[r].instanceId = c.InstanceId();
    m_records[r].live = true;
    return r;
}

void PathGridCache::SyncGeometry() {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    const uint64_t stamp = world.CollidersChangedStamp();
    if (m_geometryValid && stamp == m_worldStamp) return;
    ++m_stats.geometrySyncs;

    // Both the world and m_order list colliders by creation order: one merged walk finds the new,
    // the changed and the vanished.
    m_scratchOrder.clear();
    size_t cursor = 0;
    // Drops the known records whose id is below the one the world has reached: they were not
    // visited, so they are gone. With known ids 3, 5, 8 and a world of 3, 8, 9, reaching 8 drops
    // 5, then 8 matches and 9 is new. The cell lists are cleaned before the index is freed,
    // because NewRecord may hand it out again within the same walk.
    auto dropUntil = [&](uint64_t id) {
        while (cursor < m_order.size() && m_records[m_order[cursor]].instanceId < id) {
            const uint32_t gone = m_order[cursor++];
            Unrasterise(gone);
            m_records[gone].live = false;
            m_records[gone].collider.Reset();
            m_freeRecords.push_back(gone);
        }
    };
    world.ForEachCollider([&](engine::Collider2D& c) {
        const uint64_t id = c.InstanceId();
        dropUntil(id);
        uint32_t r;
        if (cursor < m_order.size() && m_records[m_order[cursor]].instanceId == id) {
            r = m_order[cursor++];
            if (c.ChangeStamp() != m_records[r].stamp) Rasterise(r, c);
        } else {
            r = NewRecord(c);
            Rasterise(r, c);
        }
        m_scratchOrder.push_back(r);
    });
    // Known records left after the last collider of the world are gone as well.
    dropUntil(UINT64_MAX);
    m_order.swap(m_scratchOrder);
    m_worldStamp = stamp;
    m_geometryValid = true;

    // Collected again on each sync, since a changed tag can make a record a building or stop it
    // being one.
    m_buildings.clear();
    for (uint32_t r : m_order)
        if (m_records[r].isBuilding) m_buildings.push_back(r);
}

// Runs on every request, as a slot can change without moving the world stamp. Only a flip of the
// state marks cells dirty. A new record starts as blocking, so a building with an empty slot flips
// here, before the flags are computed.
void PathGridCache::CheckBuildings() {
    for (uint32_t r : m_buildings) {
        Record& rec = m_records[r];
        engine::Collider2D* c = rec.collider.Get();
        // Every collider still in the world is alive: leaving it moves the world stamp.
        assert(c && "a building collider vanished without the world noticing");
        const bool blocks = c && SlotBlocks(FindSlot(c->gameObject(), rec.slot));
        if (blocks != rec.blocks) {
            rec.blocks = blocks;
            MarkDirty(rec.covered);
        }
    }
}

// The component pointer is read afresh from the object on a hit; only its index is remembered. An
// object with more than kMaxComponents components leaves `count` at -1 and is searched every time.
const KYRItemMono* PathGridCache::FindSlot(const engine::GameObject& go, SlotLookup& lookup) {
    const auto& components = go.components();
    if (lookup.count >= 0 && components.size() == static_cast<size_t>(lookup.count)) {
        bool same = true;
        for (int i = 0; i < lookup.count && same; ++i) {
            const engine::Component& c = *components[static_cast<size_t>(i)];
            // The destroy state is compared too, because a component waiting for destruction stays
            // in the list but must no longer be found.
            same =
                c.InstanceId() == lookup.ids[i] && c.IsDestroyed() == (((lookup.destroyed >> i) & 1u) != 0);
        }
        if (same)
            return lookup.slotIndex < 0 ? nullptr
                                        : static_cast<const KYRItemMono*>(
                                              components[static_cast<size_t>(lookup.slotIndex)].get());
    }
    // The lookup GetComponent does: the first component not waiting for destruction that is a slot.
    lookup = SlotLookup{};
    const KYRItemMono* found = nullptr;
    for (size_t i = 0; i < components.size() && !found; ++i)
        if (!components[i]->IsDestroyed())
            if ((found = dynamic_cast<const KYRItemMono*>(components[i].get())))
                lookup.slotIndex = static_cast<int8_t>(i);
    if (components.size() <= static_cast<size_t>(SlotLookup::kMaxComponents)) {
        lookup.count = static_cast<int8_t>(components.size());
        for (size_t i = 0; i < components.size(); ++i) {
            lookup.ids[i] = components[i]->InstanceId();
            if (components[i]->IsDestroyed()) lookup.destroyed |= static_cast<uint8_t>(1u << i);
        }
    }
    assert(found == go.GetComponent<KYRItemMono>());
    return found;
}

void PathGridCache::CellRange(float origin, int count, double lo, double hi, int& first, int& last) const {
    first = 0;
    last = -1;
    // Written as a negation so that a NaN bound also gives the empty range.
    if (count <= 0 || !(lo <= hi)) return;
    const float step = m_placement.step;
    // Must stay the same float expression as the cell centres in Rasterise, otherwise the range
    // could miss a cell that the exact test would accept.
    auto centre = [&](int i) { return static_cast<double>(origin + step * static_cast<float>(i)); };
    // With a zero step all centres coincide, so either the whole run matches or none of it.
    if (step == 0) {
        const double c = centre(0);
        if (c >= lo && c <= hi) last = count - 1;
        return;
    }
    // Centres are monotone in the index (float rounding keeps the order), so the indices whose
    // centre lies in [lo, hi] are one run, found by two binary searches.
    const bool rising = step > 0;
    auto firstWhere = [&](auto pred) { // first i in [0, count) with pred(i), pred monotone false→true
        int a = 0, b = count;
        while (a < b) {
            const int m = a + (b - a) / 2;
            if (pred(m))
                b = m;
            else
                a = m + 1;
        }
        // Gives `count` when no index satisfies the predicate, which makes the range come out
        // empty.
        return a;
    };
    // With origin 0, step 0.5, count 10 and bounds 0.9 to 2.1, the first centre at or above 0.9 is
    // index 2 and the first above 2.1 is index 5, so the range is 2 to 4. A negative step swaps
    // the roles of the bounds.
    if (rising) {
        first = firstWhere([&](int i) { return centre(i) >= lo; });
        last = firstWhere([&](int i) { return centre(i) > hi; }) - 1;
    } else {
        first = firstWhere([&](int i) { return centre(i) <= hi; });
        last = firstWhere([&](int i) { return centre(i) < lo; }) - 1;
    }
}

// Removes the record's old cells first, while `covered` still describes them, so a move logs both
// the old and the new rectangle.
void PathGridCache::Rasterise(uint32_t r, engine::Collider2D& c) {
    Unrasterise(r);
    ++m_stats.collidersRasterised;
    Record& rec = m_records[r];
    // Stored before the early returns below, so a collider that covers no cell is not tried again
    // until it changes.
    rec.stamp = c.ChangeStamp();
    rec.collider = &c;
    rec.tagId = TagId(c.tag());
    rec.isBuilding = m_tagIsBuilding[static_cast<size_t>(rec.tagId)] != 0;
    if (!m_probeValid || m_placement.maxX <= 0 || m_placement.maxY <= 0) return;

    const engine::Shape2D shape = c.WorldShape();
    const bool box = shape.kind == engine::Shape2D::Kind::Box;
    const double hx = box ? shape.halfExtents.x : shape.radius;
    const double hy = box ? shape.halfExtents.y : shape.radius;
    const double cx = shape.center.x, cy = shape.center.y;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(hx) || !std::isfinite(hy)) return;

    // Only cells whose centre is within reach of the shape's bounds can overlap it; the slack
    // covers rounding, and every candidate still gets the exact test.
    const double reach = static_cast<double>(m_placement.radius);
    auto slack = [](double a, double b) { return 1e-6 * (1.0 + std::max(std::abs(a), std::abs(b))); };
    // A box centred at 1 with half width 0.2 and a probe radius of 0.3 reaches from 0.5 to 1.5; at
    // origin 0 and step 0.5 that makes columns 1 to 3 candidates.
    const double x0 = cx - hx - reach, x1 = cx + hx + reach;
    const double y0 = cy - hy - reach, y1 = cy + hy + reach;
    int fx, lx, fy, ly;
    CellRange(m_placement.origin.x, m_placement.maxX, x0 - slack(x0, x1), x1 + slack(x0, x1), fx, lx);
    if (lx < fx) return;
    CellRange(m_placement.origin.y, m_placement.maxY, y0 - slack(y0, y1), y1 + slack(y0, y1), fy, ly);
    if (ly < fy) return;

    // Starts inside out, so the first hit sets all four sides. For candidates 2 to 5 the x range
    // starts as 6 to 1, and a hit at 3 turns it into 3 to 3.
    CellRect covered{lx + 1, fx - 1, ly + 1, fy - 1};
    bool any = false;
    for (int x = fx; x <= lx; ++x) {
        const float px = m_placement.origin.x + m_placement.step * static_cast<float>(x);
        for (int y = fy; y <= ly; ++y) {
            const float py = m_placement.origin.y + m_placement.step * static_cast<float>(y);
            const engine::Shape2D probe = engine::Shape2D::Circle({px, py}, m_placement.radius);
            if (!ProbeIsQueryable(probe) || !engine::ShapesOverlap(probe, shape)) continue;
            std::vector<uint32_t>& list =
                m_cellColliders[static_cast<size_t>(GridAStarSearch::PaddedIndex(x, y, m_placement.maxY))];
            // Keeps the list in creation order, on which RecomputeCell relies. Searching from the
            // back is short for a new collider, while a changed older one moves in front of those
            // created after it.
            auto pos = list.end();
            while (pos != list.begin() && m_records[*(pos - 1)].instanceId > rec.instanceId)
                --pos;
            list.insert(pos, r);
            any = true;
            covered.x0 = std::min(covered.x0, x);
            covered.x1 = std::max(covered.x1, x);
            covered.y0 = std::min(covered.y0, y);
            covered.y1 = std::max(covered.y1, y);
        }
    }
    if (!any) return;
    rec.covered = covered;
    MarkDirty(covered);
}

// `covered` is only a bounding rectangle, and a round shape can miss its corners, so a cell
// without the record is normal. The whole rectangle is marked dirty.
void PathGridCache::Unrasterise(uint32_t r) {
    Record& rec = m_records[r];
    if (rec.covered.Empty()) return;
    for (int x = rec.covered.x0; x <= rec.covered.x1; ++x)
        for (int y = rec.covered.y0; y <= rec.covered.y1; ++y) {
            std::vector<uint32_t>& list =
                m_cellColliders[static_cast<size_t>(GridAStarSearch::PaddedIndex(x, y, m_placement.maxY))];
            auto it = std::find(list.begin(), list.end(), r);
            if (it != list.end()) list.erase(it);
        }
    MarkDirty(rec.covered);
    rec.covered = CellRect{};
}

void PathGridCache::MarkDirty(const CellRect& r) {
    if (r.Empty()) return;
    m_events.push_back(r);
}

// Order and duplicates in the request do not matter: {"b", "a", "a"} finds the view of {"a", "b"}.
// The scratch entries point into the caller's strings and are used only during this call, so a new
// view copies them.
PathGridCache::View& PathGridCache::ViewFor(const std::vector<std::string>& tags) {
    m_scratchTags.assign(tags.begin(), tags.end());
    std::sort(m_scratchTags.begin(), m_scratchTags.end());
    m_scratchTags.erase(std::unique(m_scratchTags.begin(), m_scratchTags.end()), m_scratchTags.end());
    for (auto it = m_views.begin(); it != m_views.end(); ++it) {
        if (!std::equal(it->tags.begin(), it->tags.end(), m_scratchTags.begin(), m_scratchTags.end()))
            continue;
        // Splicing moves the list node without copying the view's flags.
        if (it != m_views.begin()) m_views.splice(m_views.begin(), m_views, it);
        return m_views.front();
    }
    View v;
    v.tags.assign(m_scratchTags.begin(), m_scratchTags.end());
    // Starts at 0 throughout; since only inner cells are ever recomputed, the border stays
    // blocked.
    v.passable.assign(m_cellColliders.size(), 0);
    m_views.push_front(std::move(v));
    if (m_views.size() > kMaxViews) m_views.pop_back();
    return m_views.front();
}

PathGridCache::Effect PathGridCache::EffectOf(const View& v, const Record& r) const {
    if (!v.relevant[static_cast<size_t>(r.tagId)]) return Effect::Ignore;
    return r.isBuilding && !r.blocks ? Effect::Pass : Effect::Block;
}

// Walks from the newest collider back and stops at the first one whose tag the view asks for. A
// wall followed by an empty building gives 1, the reverse order gives 0, and if only the wall's
// tag is requested both give 0.
void PathGridCache::RecomputeCell(View& v, int x, int y) {
    const size_t i = static_cast<size_t>(GridAStarSearch::PaddedIndex(x, y, m_placement.maxY));
    uint8_t flag = 1;
    const std::vector<uint32_t>& list = m_cellColliders[i];
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Effect e = EffectOf(v, m_records[*it]);
        if (e == Effect::Ignore) continue;
        flag = e == Effect::Pass ? 1 : 0;
        break;
    }
    v.passable[i] = flag;
}

void PathGridCache::Refresh(View& v) {
    // Tags first met since this view's last refresh get their entry now; EffectOf indexes by tag
    // id and would otherwise read past the end. The binary search needs the sorted order made by
    // ViewFor.
    while (v.relevant.size() < m_tagNames.size()) {
        const std::string& name = m_tagNames[v.relevant.size()];
        v.relevant.push_back(std::binary_search(v.tags.begin(), v.tags.end(), name));
    }
    const uint64_t end = m_eventBase + m_events.size();
    if (!v.fresh && v.applied == end) return;
    const int maxX = std::max(m_placement.maxX, 0), maxY = std::max(m_placement.maxY, 0);
    const uint64_t cellCount = static_cast<uint64_t>(maxX) * static_cast<uint64_t>(maxY);
    // An `applied` below the base means that events this view never saw were discarded, so a
    // replay would leave stale flags.
    bool full = v.fresh || v.applied < m_eventBase || m_events.size() > kMaxEvents;
    v.fresh = false;
    if (!full) {
        // Overlapping rectangles are counted each time, as the replay would recompute them each
        // time. On a 10 by 10 grid, four 5 by 5 rectangles add up to 100 and tip the choice to a
        // full pass.
        uint64_t area = 0;
        for (size_t i = static_cast<size_t>(v.applied - m_eventBase); i < m_events.size(); ++i) {
            const CellRect& r = m_events[i];
            area += static_cast<uint64_t>(r.x1 - r.x0 + 1) * static_cast<uint64_t>(r.y1 - r.y0 + 1);
        }
        full = area >= cellCount;
    }
    if (full) {
        for (int x = 0; x < maxX; ++x)
            for (int y = 0; y < maxY; ++y)
                RecomputeCell(v, x, y);
        m_stats.cellsRecomputed += cellCount;
    } else {
        // Events say only where to look; each cell is computed from the current lists, so repeats
        // and the order of events do not affect the result.
        for (size_t i = static_cast<size_t>(v.applied - m_eventBase); i < m_events.size(); ++i) {
            const CellRect& r = m_events[i];
            for (int x = r.x0; x <= r.x1; ++x)
                for (int y = r.y0; y <= r.y1; ++y)
                    RecomputeCell(v, x, y);
            m_stats.cellsRecomputed +=
                static_cast<uint64_t>(r.x1 - r.x0 + 1) * static_cast<uint64_t>(r.y1 - r.y0 + 1);
        }
    }
    v.applied = end;
}
