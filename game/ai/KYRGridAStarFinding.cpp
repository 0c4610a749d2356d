/*
 * Turns two world points into a list of points to walk. FindMovePath refreshes the passable grid,
 * rounds both points to cells, runs the search and converts the cells it found back to world
 * positions. GenerateCells has to come first, because it sets the origin, the passable map and the
 * clamped size that the later steps read. The per-cell records for inspection are built lazily:
 * GenerateCells only marks them out of date, and the next `At` copies them from the grid and the
 * search, so a plain path query does not pay for them.
 */
#include "game/ai/KYRGridAStarFinding.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/automation/ValueCodec.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Transform.hpp"

std::string KYRGridAStarFinding::KYRGridCellStarFinding::key() const {
    return std::to_string(x) + "," + std::to_string(y);
}

void KYRGridAStarFinding::KYRGridCellStarFinding::Inspect(engine::Inspector& in) {
    engine::Publish(in, "x", x, false);
    engine::Publish(in, "y", y, false);
    engine::Publish(in, "h", h, false);
    engine::Publish(in, "g", g, false);
    engine::Publish(in, "f", f, false);
    engine::Publish(in, "isActive", isActive, false);
    engine::Publish(in, "isPath", isPath, false);
    // Published as the predecessor's key and not as a nested record: the start cell is its own
    // predecessor, so following the pointers would never end.
    engine::PublishComputed(in, "previous", [this] { return previous ? previous->key() : std::string(); });
    engine::Publish(in, "state", state, false);
    engine::PublishComputed(in, "key", [this] { return key(); });
}

// Only the size and the flag change here. The old cells stay until the next `At` rebuilds them, so
// a reference obtained from `At` must not be kept across a GenerateCells.
void KYRGridAStarFinding::CellGrid::Reset(int width, int height) {
    m_width = width;
    m_height = height;
    m_current = false;
}

KYRGridAStarFinding::KYRGridCellStarFinding& KYRGridAStarFinding::CellGrid::At(int x, int y) {
    assert(x >= 0 && x < m_width && y >= 0 && y < m_height && "cell outside the grid");
    if (!m_current) Materialise();
    // Cells are stored column by column: with a height of 5, cell (2, 3) is at 2 * 5 + 3 = 13. The
    // range is checked by the assert alone, so callers must stay within Width and Height.
    return m_cells[static_cast<size_t>(x) * static_cast<size_t>(m_height) + static_cast<size_t>(y)];
}

void KYRGridAStarFinding::CellGrid::Materialise() {
    m_current = true;
    // The vector gets its full size before any cell is linked, because `previous` points into it
    // and a later reallocation would leave those pointers dangling.
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), KYRGridCellStarFinding{});
    if (m_cells.empty()) return;
    const std::vector<uint8_t>* passable = m_owner.m_passable;
    const GridAStarSearch& search = m_owner.m_search;
    const int padded = m_height + 2;
    // Reverses PaddedIndex: with a height of 5 the padded column is 7 long, so index 25 gives 25 /
    // 7 - 1 = 2 and 25 % 7 - 1 = 3. Border cells give null, and so does -1, the mark for no
    // predecessor, since -1 / 7 is 0 and x becomes -1.
    auto cellAt = [&](int index) -> KYRGridCellStarFinding* {
        const int x = index / padded - 1, y = index % padded - 1;
        if (x < 0 || x >= m_width || y < 0 || y >= m_height) return nullptr;
        return &m_cells[static_cast<size_t>(x) * static_cast<size_t>(m_height) + static_cast<size_t>(y)];
    };
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y) {
            KYRGridCellStarFinding& c =
                m_cells[static_cast<size_t>(x) * static_cast<size_t>(m_height) + static_cast<size_t>(y)];
            c.x = x;
            c.y = y;
            const int index = GridAStarSearch::PaddedIndex(x, y, m_height);
            c.isActive = passable && (*passable)[static_cast<size_t>(index)] != 0;
            // A grid generated without a search shows only positions and passability; the other
            // fields keep their defaults, as they do for cells the search did not evaluate.
            if (!m_owner.m_searched) continue;
            const GridAStarSearch::CellInfo info = search.Info(index);
            if (!info.evaluated) continue;
            c.g = static_cast<float>(info.g);
            c.h = static_cast<float>(info.h);
            c.f = static_cast<float>(info.f);
            c.previous = cellAt(info.previous);
            // The cast relies on CellState using the same numbers as GridAStarSearch::State, so
            // the two enums must change together.
            c.state = static_cast<CellState>(info.state);
        }
    if (m_owner.m_searched)
        for (int32_t index : search.PathCells())
            if (KYRGridCellStarFinding* c = cellAt(index)) c->isPath = true;
}

// Rounds to the nearest cell, with halves going to the even one: 2.5 gives 2 and 3.5 gives 4. At
// the edges, -0.5 still gives cell 0, while 9.5 gives 10 and is refused on a grid of 10.
bool KYRGridAStarFinding::CellIndex(float coord, float origin, float step, int count, int& index) {
    const float q = (coord - origin) / step;
    const float lower = std::floor(q);
    const float fraction = q - lower; // exact for every finite float
    float rounded;
    if (fraction < 0.5f)
        rounded = lower;
    else if (fraction > 0.5f)
        rounded = lower + 1;
    else
        rounded = std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
    // Also refuses NaN and the infinities (a zero step, a point at infinity).
    if (!(rounded >= 0.0f && static_cast<double>(rounded) < static_cast<double>(count))) return false;
    // Converted only after the range test, because casting a float that does not fit an int is
    // undefined. On refusal `index` is left unset, so callers must check the result first.
    index = static_cast<int>(rounded);
    return true;
}

engine::Vec3 KYRGridAStarFinding::ConvertCellToPos(int x, int y) const {
    // The origin is the centre of cell (0, 0), not its corner, which matches the rounding in
    // CellIndex: with origin x -4 and step 0.5, cell 6 lies at -1.
    return {m_origin.x + step * static_cast<float>(x), m_origin.y + step * static_cast<float>(y), m_origin.z};
}

void KYRGridAStarFinding::GenerateCells(const std::vector<std::string>& colliTags) {
    // The position is captured once per grid, so the obstacle map and both conversions use the
    // same origin, and a moved component takes effect at the next call.
    m_origin = transform().position();
    const PathGridPlacement placement{{m_origin.x, m_origin.y}, step, maxX, maxY, radius};
    m_passable = &m_grid.Update(placement, colliTags);
    // A negative size becomes 0, for which CellIndex refuses every coordinate, so the search is
    // not started on an empty grid.
    m_gridMaxX = std::max(maxX, 0);
    m_gridMaxY = std::max(maxY, 0);
    // The old search is dropped even if no new one follows, as when a point lies outside the grid;
    // otherwise the cells would show results that belong to an earlier grid.
    m_search.Forget();
    m_searched = false;
    cells.Reset(m_gridMaxX, m_gridMaxY);
    isRuning = true;
}

std::vector<engine::Vec3> KYRGridAStarFinding::FindMovePath(engine::Vec3 start, engine::Vec3 end,
                                                            const std::vector<std::string>& colliTags) {
    GenerateCells(colliTags);
    int sx, sy, ex, ey;
    if (!CellIndex(start.x, m_origin.x, step, m_gridMaxX, sx) ||
        !CellIndex(start.y, m_origin.y, step, m_gridMaxY, sy))
        return {};
    if (!CellIndex(end.x, m_origin.x, step, m_gridMaxX, ex) ||
        !CellIndex(end.y, m_origin.y, step, m_gridMaxY, ey))
        return {};
    return _FindObjectPath(sx, sy, ex, ey, start, end);
}

std::vector<engine::Vec3> KYRGridAStarFinding::_FindObjectPath(int sx, int sy, int ex, int ey,
                                                               engine::Vec3 start, engine::Vec3 end) {
    waitting = true;
    m_searched = true;
    // The search accepts a blocked end cell, so a target whose own collider blocks its cell can
    // still be reached; cells in between must be passable.
    if (!m_search.Run(m_passable->data(), m_gridMaxX, m_gridMaxY, sx, sy, ex, ey)) return {};
    const std::vector<int32_t>& path = m_search.PathCells();
    std::vector<engine::Vec3> points;
    // One more than the cell count, because the exact start is added in front and the exact end
    // takes the place of the end cell's centre: three cells give start, two centres and end. When
    // both points share a cell, just start and end remain.
    points.reserve(path.size() + 1);
    points.push_back(start);
    const int padded = m_gridMaxY + 2;
    // Every cell but the last (the end cell) contributes its centre.
    for (size_t i = 0; i + 1 < path.size(); ++i)
        points.push_back(ConvertCellToPos(path[i] / padded - 1, path[i] % padded - 1));
    points.push_back(end);
    return points;
}

namespace {

engine::Vec3 PointArgument(const engine::Json& args, size_t i, const char* what) {
    engine::Vec3 v;
    // A returned value is the error text; it is passed on with the argument's name so that the
    // caller can tell which point was malformed.
    if (auto error = engine::automation::FromJson(args.at(i), v))
        throw std::invalid_argument(std::string("FindMovePath: ") + what + ": " + *error);
    return v;
}

std::vector<std::string> TagsArgument(const engine::Json& j, const char* action) {
    if (!j.is_array())
        throw std::invalid_argument(std::string(action) + ": colliTags: expected a list of tags");
    std::vector<std::string> tags;
    for (const engine::Json& t : j) {
        if (!t.is_string()) throw std::invalid_argument(std::string(action) + ": colliTags: tags are texts");
        tags.push_back(t.get<std::string>());
    }
    return tags;
}

} // namespace

void KYRGridAStarFinding::Inspect(engine::Inspector& in) {
    engine::Publish(in, "step", step);
    engine::Publish(in, "maxX", maxX);
    engine::Publish(in, "maxY", maxY);
    engine::Publish(in, "radius", radius);
    // The cell records come from `At`, so the first one read after a new grid builds the whole
    // set.
    in.List("cells", static_cast<size_t>(cells.Width()), [this](size_t x, engine::Inspector& column) {
        column.List("", static_cast<size_t>(cells.Height()), [this, x](size_t y, engine::Inspector& e) {
            e.Record("", [this, x, y](engine::Inspector& r) {
                cells.At(static_cast<int>(x), static_cast<int>(y)).Inspect(r);
            });
        });
    });
    engine::Publish(in, "startX", startX);
    engine::Publish(in, "starty", starty);
    engine::Publish(in, "endX", endX);
    engine::Publish(in, "endY", endY);
    engine::Publish(in, "isRuning", isRuning);
    engine::Publish(in, "waitting", waitting);
    // FindMovePath [start, end, colliTags]: points as [x, y] or [x, y, z], tags as a list of texts;
    // returns the points as [x, y, z].
    in.Action("FindMovePath", [this](const engine::Json& args) -> engine::Json {
        if (!args.is_array() || args.size() != 3)
            throw std::invalid_argument("FindMovePath: expected 3 arguments (start, end, colliTags)");
        const engine::Vec3 start = PointArgument(args, 0, "start");
        const engine::Vec3 end = PointArgument(args, 1, "end");
        engine::Json out = engine::Json::array();
        // The tags are checked while the argument is evaluated, before FindMovePath runs, so a
        // malformed list throws without touching the current grid.
        for (const engine::Vec3& p : FindMovePath(start, end, TagsArgument(args.at(2), "FindMovePath")))
            out.push_back(engine::automation::ToJson(p));
        return out;
    });
    in.Action("GenerateCells", [this](const engine::Json& args) -> engine::Json {
        // Either [colliTags] or the tags themselves.
        const engine::Json list =
            args.is_array() && args.size() == 1 && args.at(0).is_array() ? args.at(0) : args;
        // Both [["Wall", "Building"]] and ["Wall", "Building"] arrive here as the same two tags;
        // anything but a list of texts throws before the grid is rebuilt.
        GenerateCells(TagsArgument(list, "GenerateCells"));
        return engine::Json();
    });
}
