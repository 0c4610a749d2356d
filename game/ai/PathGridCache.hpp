#pragma once
// The path finder's grid, kept between requests.
//
// A cell is probed by the closed circle of `radius` around its centre; a collider of the physics
// world blocks or frees the cells whose probe its shape overlaps (the exact closed test of the
// overlap queries, Geometry.hpp). Among the colliders overlapping a probe whose tag is in the
// request's tag set, the last one in creation order decides: a "Building" whose item slot holds no
// obstacle frees the cell, any other blocks it; with none the cell is passable.
//
// What is kept: for every cell, the colliders overlapping its probe (in creation order, whatever
// their tag), and for each tag set asked for recently, the passable flags. A request re-rasterises
// only colliders whose physics change stamp moved (appeared, moved, resized, re-tagged) or that left
// the world, re-checks the item slot of every "Building" collider (a destroyed door becomes "empty"
// without any collider changing), and recomputes the flags of the cells those touched. The result is
// always the flags a rebuild from scratch would give.
//
// Colliders whose world shape is not finite cover no cell.
//
// Main thread only; reads the physics world of the current context.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Geometry.hpp"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine
class KYRItemMono;

// Where the grid lies: cell (x, y), 0 <= x < maxX, 0 <= y < maxY, is centred at
// (origin.x + step * x, origin.y + step * y) and probed with a circle of `radius`.
struct PathGridPlacement {
    engine::Vec2 origin;
    float step = 0;
    int maxX = 0;
    int maxY = 0;
    float radius = 0;
    bool operator==(const PathGridPlacement&) const = default;
};

class PathGridCache {
public:
    // Counters since construction, for tests and benchmarks.
    struct Stats {
        uint64_t fullRebuilds = 0;        // grid placement changed (or first use)
        uint64_t geometrySyncs = 0;       // the physics world had changed since the last request
        uint64_t collidersRasterised = 0; // colliders (re)rasterised
        uint64_t cellsRecomputed = 0;     // passable flags recomputed
    };

    // Brings the grid up to date with the physics world and returns the passable flags for `tags`
    // (1 passable, 0 blocked), in the padded layout of GridAStarSearch: cell (x, y) at
    // (x + 1) * (maxY + 2) + (y + 1), border cells 0. The reference stays valid until the next call.
    // A grid with maxX or maxY <= 0 has no cells (the flags are all border).
    const std::vector<uint8_t>& Update(const PathGridPlacement& placement,
                                       const std::vector<std::string>& tags);

    // Whether the item slot on `go` blocks walking: a "Building" object blocks only when it carries
    // an item slot whose first layer holds an item whose record is an obstacle. A slot with no
    // layer, or a layer whose item is not loaded yet, holds no item and does not block.
    static bool SlotBlocks(const engine::GameObject& go);
    static bool SlotBlocks(const KYRItemMono* slot);

    // Drops everything kept; the next Update rebuilds from scratch.
    void Clear();
    const Stats& stats() const { return m_stats; }

private:
    enum class Effect : uint8_t { Ignore, Block, Pass };
    struct CellRect {
        int x0 = 0, x1 = -1, y0 = 0, y1 = -1; // inclusive; empty when x1 < x0
        bool Empty() const { return x1 < x0; }
    };
    // The item slot GetComponent<KYRItemMono>() would find on a building's object, remembered with
    // the identity and destroy state of the object's components: while those are the same, so is
    // the answer, and the lookup (a dynamic cast per component) is skipped.
    struct SlotLookup {
        static constexpr int kMaxComponents = 6;
        uint64_t ids[kMaxComponents] = {};
        uint8_t destroyed = 0; // bit i: component i was waiting for its destruction
        int8_t count = -1;     // components remembered; -1 remembers nothing
        int8_t slotIndex = -1; // index of the slot among them; -1 for none
    };
    struct Record {
        uint64_t instanceId = 0;
        uint64_t stamp = 0;
        engine::Ref<engine::Collider2D> collider;
        CellRect covered; // bounds of the cells whose probe the shape overlaps
        int tagId = -1;
        bool isBuilding = false;
        bool blocks = true; // buildings: the slot's current obstacle state
        SlotLookup slot;
        bool live = false;
    };
    struct View {
        std::vector<std::string> tags; // sorted, unique
        std::vector<uint8_t> relevant; // by tag id
        std::vector<uint8_t> passable; // padded flags
        uint64_t applied = 0;          // events up to here are in `passable`
        bool fresh = true;             // never computed
    };

    void Rebuild(const PathGridPlacement& placement);
    void SyncGeometry();
    void CheckBuildings();
    static const KYRItemMono* FindSlot(const engine::GameObject& go, SlotLookup& lookup);
    void Rasterise(uint32_t r, engine::Collider2D& c);
    void Unrasterise(uint32_t r);
    uint32_t NewRecord(engine::Collider2D& c);
    int TagId(const std::string& tag);
    // The first column (or row) whose centre coordinate origin + step * i is >= lo, and the last
    // whose centre is <= hi; an empty range when none is.
    void CellRange(float origin, int count, double lo, double hi, int& first, int& last) const;
    void MarkDirty(const CellRect& r);
    View& ViewFor(const std::vector<std::string>& tags);
    void Refresh(View& v);
    void RecomputeCell(View& v, int x, int y);
    Effect EffectOf(const View& v, const Record& r) const;

    PathGridPlacement m_placement;
    bool m_built = false;
    bool m_probeValid = false; // a probe with a non-finite or negative radius overlaps nothing
    int m_height = 0;          // padded column height (maxY + 2)
    std::vector<std::vector<uint32_t>> m_cellColliders; // padded index -> records, creation order
    std::vector<Record> m_records;
    std::vector<uint32_t> m_freeRecords;
    std::vector<uint32_t> m_order; // live records by creation order
    std::vector<uint32_t> m_scratchOrder;
    std::vector<uint32_t> m_buildings; // live records tagged "Building"
    uint64_t m_worldStamp = 0;         // the physics world's change stamp at the last sync
    bool m_geometryValid = false;      // the cell lists match the world as of m_worldStamp

    std::unordered_map<std::string, int> m_tagIds;
    std::vector<std::string> m_tagNames;
    std::vector<uint8_t> m_tagIsBuilding;

    // Cell rectangles changed since the oldest view last caught up; event i has number
    // m_eventBase + i.
    std::vector<CellRect> m_events;
    uint64_t m_eventBase = 0;

    std::list<View> m_views; // most recently used first
    std::vector<std::string_view> m_scratchTags;
    Stats m_stats;
};
