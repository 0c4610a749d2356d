#pragma once
// Walking paths over a uniform grid laid across the dormitory floor.
//
// The component's object sits at the centre of cell (0, 0); cell (x, y) is centred at
// (position.x + step * x, position.y + step * y, position.z), x in [0, maxX), y in [0, maxY). A cell is
// blocked when a collider whose tag is in the request's tag set overlaps the circle of `radius`
// around its centre, with the last such collider in creation order deciding, and a "Building" whose
// item slot holds no obstacle freeing the cell instead (see PathGridCache). The search is A* with
// unit steps, four neighbours in the order (x + 1, y), (x, y + 1), (x, y - 1), (x - 1, y), and the
// Manhattan distance; equal f goes to the open cell added first, an equal-cost route replaces a
// cell's predecessor (closed cells too), and the search stops as soon as the end cell is reached
// from a neighbour, so an end cell that is itself blocked is still reached.
//
// Every request sees the physics world as it is at the call: the grid is kept between requests but
// brought up to date with every collider that appeared, moved, changed or vanished, and with every
// item slot whose obstacle state changed, before the search.
//
// Main thread only.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Math.hpp"
#include "game/ai/GridAStarSearch.hpp"
#include "game/ai/PathGridCache.hpp"

class KYRGridAStarFinding : public engine::Component {
public:
    ENGINE_COMPONENT(KYRGridAStarFinding, engine::Component)

    enum class CellState { Normal = 0, Open = 1, Close = 2 };

    // One cell of the grid of the latest request, as the search left it. Owned by `cells`.
    class KYRGridCellStarFinding {
    public:
        int x = 0, y = 0;
        float h = 0;          // Manhattan distance to the end cell, in cells, once evaluated
        float g = 0;          // cost from the start; the start cell has 1
        float f = 1e8f;       // g + h; 1e8 while not evaluated
        bool isActive = true; // passable
        bool isPath = false;  // on the returned path (the end cell included)
        // Predecessor on the best known route, within the same grid; the start cell's is itself.
        KYRGridCellStarFinding* previous = nullptr;
        CellState state = CellState::Normal;

        // "x,y", e.g. "3,7".
        std::string key() const;
        void Inspect(engine::Inspector& in);
    };

    // The grid of the latest request ([maxX][maxY] as it was then), built when first read after a
    // request so that requests do not pay for it. Reading it does not change the finder's results.
    class CellGrid {
    public:
        explicit CellGrid(const KYRGridAStarFinding& owner) : m_owner(owner) {}
        CellGrid(const CellGrid&) = delete;
        CellGrid& operator=(const CellGrid&) = delete;

        int Width() const { return m_width; }
        int Height() const { return m_height; }
        bool empty() const { return m_width <= 0 || m_height <= 0; }
        // Cell (x, y); both must be inside the grid.
        KYRGridCellStarFinding& At(int x, int y);
        KYRGridCellStarFinding& operator()(int x, int y) { return At(x, y); }

    private:
        friend class KYRGridAStarFinding;
        void Reset(int width, int height);
        void Materialise();

        const KYRGridAStarFinding& m_owner;
        int m_width = 0, m_height = 0;
        bool m_current = false;                      // m_cells shows the latest request
        std::vector<KYRGridCellStarFinding> m_cells; // x-major
    };

    KYRGridAStarFinding() = default;

    float step = 0.05f;  // world units between neighbouring cell centres
    int maxX = 10;       // columns
    int maxY = 10;       // rows
    float radius = 0.3f; // radius of the probe around each cell centre, world units
    CellGrid cells{*this};
    int startX = 0, starty = 0; // not read
    int endX = 10, endY = 10;   // not read
    bool isRuning = false;      // a grid has been generated
    bool waitting = true;       // a search has started; nothing clears it

    // The path from `start` to `end`, blocking the colliders tagged with one of `colliTags`:
    // [start, centre of the start cell, …, centre of the cell before the end cell, end]. Empty when
    // either point rounds (halves to even) to a cell outside the grid or the end cell cannot be
    // reached. Same cell: [start, end] when the start cell has a passable neighbour.
    std::vector<engine::Vec3> FindMovePath(engine::Vec3 start, engine::Vec3 end,
                                           const std::vector<std::string>& colliTags);
    // Brings `cells` up to date with the physics world for `colliTags` (no search data).
    void GenerateCells(const std::vector<std::string>& colliTags);
    void Demo() {}

    void Inspect(engine::Inspector& in) override;

    // The cell index of a world coordinate: (coord - origin) / step, to the nearest whole number
    // with halves going to the even one; false when that is outside [0, count).
    static bool CellIndex(float coord, float origin, float step, int count, int& index);
    // Cells taken from the open list by the latest search (0 when none ran).
    int LastExpansions() const { return m_searched ? m_search.Expansions() : 0; }
    const PathGridCache& GridCache() const { return m_grid; }
    const GridAStarSearch& Search() const { return m_search; }

private:
    engine::Vec3 ConvertCellToPos(int x, int y) const;
    std::vector<engine::Vec3> _FindObjectPath(int sx, int sy, int ex, int ey, engine::Vec3 start,
                                              engine::Vec3 end);

    PathGridCache m_grid;
    GridAStarSearch m_search;
    const std::vector<uint8_t>* m_passable = nullptr; // flags of the latest request
    engine::Vec3 m_origin;                            // placement of the latest request
    int m_gridMaxX = 0, m_gridMaxY = 0;
    bool m_searched = false; // the latest request ran a search
};

template <> struct engine::EnumNames<KYRGridAStarFinding::CellState> {
    static constexpr std::array names{"Normal", "Open", "Close"};
};
