#pragma once
// The oracle of the grid path finder: the plain method, kept deliberately unoptimised. Every request
// builds a fresh grid with one circle overlap query per cell and searches it with an open list
// scanned linearly for its smallest f. The differential test and bench_pathfinding compare
// KYRGridAStarFinding against it; it must stay the obvious transcription of the rules, not a second
// fast implementation.
//
// Header-only so that both the tests and the benchmark programs (which link only the game) use the
// same code.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"

namespace reference {

class ReferenceAStar {
public:
    enum class CellState { Normal = 0, Open = 1, Close = 2 };

    struct Cell {
        int x = 0, y = 0;
        float h = 0;
        float g = 0;
        float f = 100000000.0f;
        bool isActive = true;
        bool isPath = false;
        Cell* previous = nullptr;
        CellState state = CellState::Normal;
    };

    // Placement: cell (0, 0) is centred on `origin`.
    engine::Vec3 origin;
    float step = 0.05f;
    int maxX = 10;
    int maxY = 10;
    float radius = 0.3f;
    // [x][y], rebuilt by every request.
    std::vector<std::vector<Cell>> cells;
    // Cells taken from the open list by the latest search.
    int expansions = 0;

    void GenerateCells(const std::vector<std::string>& colliTags) {
        cells.assign(static_cast<size_t>(std::max(maxX, 0)),
                     std::vector<Cell>(static_cast<size_t>(std::max(maxY, 0))));
        for (int x = 0; x < maxX; ++x) {
            for (int y = 0; y < maxY; ++y) {
                Cell& cell = cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
                cell.x = x;
                cell.y = y;
                cell.isActive = true;
                const engine::Vec3 pos = ConvertCellToPos(cell);
                for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(pos.xy(), radius)) {
                    if (!Contains(colliTags, c->tag())) continue;
                    cell.isActive = false;
                    if (c->tag() == "Building" && !SlotIsObstacle(c->gameObject())) cell.isActive = true;
                }
            }
        }
    }

    std::vector<engine::Vec3> FindMovePath(engine::Vec3 start, engine::Vec3 end,
                                           const std::vector<std::string>& colliTags) {
        GenerateCells(colliTags);
        return FindOnCurrentGrid(start, end);
    }

    // The search alone, on the grid of the last GenerateCells (which it marks up).
    std::vector<engine::Vec3> FindOnCurrentGrid(engine::Vec3 start, engine::Vec3 end) {
        expansions = 0;
        Cell* startCell = CellAt(start);
        if (!startCell) return {};
        Cell* endCell = CellAt(end);
        if (!endCell) return {};
        return FindObjectPath(*startCell, *endCell, start, end);
    }

private:
    static bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
        for (const std::string& t : tags)
            if (t == tag) return true;
        return false;
    }

    // A slot without a loaded first item (no layer, no core, no record) holds no obstacle.
    static bool SlotIsObstacle(const engine::GameObject& go) {
        const KYRItemMono* slot = go.GetComponent<KYRItemMono>();
        if (!slot || slot->listItemCore.empty() || !slot->listItemCore[0]) return false;
        const KYRItemCore* core = slot->listItemCore[0]->core.get();
        if (!core || !core->itemConfig()) return false;
        return core->itemConfig()->isObstacle;
    }

    engine::Vec3 ConvertCellToPos(const Cell& cell) const {
        return {origin.x + step * static_cast<float>(cell.x), origin.y + step * static_cast<float>(cell.y),
                origin.z};
    }

    Cell* CellAt(engine::Vec3 p) {
        // nearbyint rounds halves to even in the default rounding mode.
        const float column = std::nearbyint((p.x - origin.x) / step);
        const float row = std::nearbyint((p.y - origin.y) / step);
        if (!(column >= 0 && static_cast<double>(column) < maxX && row >= 0 &&
              static_cast<double>(row) < maxY))
            return nullptr;
        return &cells[static_cast<size_t>(column)][static_cast<size_t>(row)];
    }

    std::vector<Cell*> NearOfCell(const Cell& cell) {
        std::vector<Cell*> out;
        const int dx[4] = {1, 0, 0, -1};
        const int dy[4] = {0, 1, -1, 0};
        for (int k = 0; k < 4; ++k) {
            const int x = cell.x + dx[k], y = cell.y + dy[k];
            if (x >= 0 && x < maxX && y >= 0 && y < maxY)
                out.push_back(&cells[static_cast<size_t>(x)][static_cast<size_t>(y)]);
        }
        return out;
    }

    static void CalculatePoint(Cell& cell, const Cell& current, const Cell& end) {
        const float g = current.g + 1;
        const float h = static_cast<float>(std::abs(cell.x - end.x) + std::abs(cell.y - end.y));
        if (cell.f < g + h) return;
        cell.previous = const_cast<Cell*>(&current);
        cell.h = h;
        cell.g = g;
        cell.f = g + h;
    }

    std::vector<engine::Vec3> FindObjectPath(Cell& startCell, Cell& endCell, engine::Vec3 start,
                                             engine::Vec3 end) {
        std::vector<Cell*> open;
        std::unordered_set<Cell*> openSet;
        std::unordered_set<Cell*> closedSet;
        open.push_back(&startCell);
        openSet.insert(&startCell);
        CalculatePoint(startCell, startCell, endCell);
        startCell.state = CellState::Open;
        bool found = false;
        while (!open.empty() && !found) {
            size_t best = 0;
            for (size_t i = 1; i < open.size(); ++i)
                if (open[i]->f < open[best]->f) best = i;
            Cell* current = open[best];
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
            openSet.erase(current);
            closedSet.insert(current);
            current->state = CellState::Close;
            ++expansions;
            found = false;
            for (Cell* n : NearOfCell(*current)) {
                if (n->isActive || n == &endCell) CalculatePoint(*n, *current, endCell);
                if (n->isActive && !closedSet.count(n) && !openSet.count(n)) {
                    open.push_back(n);
                    openSet.insert(n);
                    n->state = CellState::Open;
                }
                if (n == &endCell) found = true;
            }
        }
        if (!found) return {};
        endCell.isPath = true;
        std::deque<engine::Vec3> points{end};
        if (&endCell != &startCell) {
            for (Cell* c = endCell.previous;; c = c->previous) {
                c->isPath = true;
                points.push_front(ConvertCellToPos(*c));
                if (c == &startCell) break;
            }
        }
        points.push_front(start);
        return {points.begin(), points.end()};
    }
};

} // namespace reference
