/*
 * Checks the grid path finder by the paths it returns and by the search data it leaves in its
 * cells. The tests add colliders, put a finder over them, then either ask for a path or only fill
 * the cells; one test covers the rounding of coordinates alone. Passability comes from tagged
 * colliders near each cell centre. Where a loop adds colliders for several cases, they share one
 * world, so the cases are set apart in space. The last test uses real item records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/PropertyPath.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "support/GameSpineFixture.hpp"
#include "support/PathFindingFixture.hpp"

namespace {

using engine::Vec3;
using Path = std::vector<Vec3>;
using Json = nlohmann::json;
using CellState = KYRGridAStarFinding::CellState;

class GridPathFinding : public test::PathFindingFixture {
protected:
    // Centre of cell (x, y) of a finder with step 1 at `origin`.
    static Vec3 Centre(int x, int y, Vec3 origin = {}) {
        // The z comes from the origin, so an expected centre has the grid's depth whatever z the
        // start and end have.
        return {origin.x + static_cast<float>(x), origin.y + static_cast<float>(y), origin.z};
    }
};

TEST_F(GridPathFinding, CorridorRunsFromTheExactStartThroughCellCentresToTheExactEnd) {
    const Vec3 origin{10, 20, -1};
    KYRGridAStarFinding* finder = AddFinder(4, 1, origin);
    // The offsets round away: 10.2 and 20.1 fall in cell (0, 0), 13.1 and 19.8 in cell (3, 0). The
    // z values 7 and 3 differ from the grid's -1, which shows that both end points come back
    // unchanged.
    const Vec3 start{10.2f, 20.1f, 7}, end{13.1f, 19.8f, 3};
    EXPECT_EQ(finder->FindMovePath(start, end, WallsAndItems()),
              (Path{start, Centre(0, 0, origin), Centre(1, 0, origin), Centre(2, 0, origin), end}))
        << "the end cell's own centre is not in the path; centres take the grid's z";
    EXPECT_TRUE(finder->isRuning);
    EXPECT_TRUE(finder->waitting);
}

// Even with both points in one cell the search has to leave it and come back, so a passable
// neighbour is needed. Without one, only the start cell is expanded and the path is empty.
TEST_F(GridPathFinding, StartAndEndInTheSameCell) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int maxX, maxY;
        bool found;
        int expansions;
    };
    // The start cell is (1, 1) unless the grid is smaller.
    const Case cases[] = {
        {"open: the start, then a neighbour whose neighbour is the end",
         {"...", "...", "..."},
         3,
         3,
         true,
         2},
        {"one way out is enough", {".#.", "#..", ".#."}, 3, 3, true, 2},
        {"walled in", {".#.", "#.#", ".#."}, 3, 3, false, 1},
        {"a grid of one cell", {"."}, 1, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the case's index, so the grids start at x = 0, 50, 100 and
        // 150, out of reach of the colliders left by earlier cases.
        const float at = 50.f * static_cast<float>(&c - cases);
        Layout(c.rows, {at, 0});
        KYRGridAStarFinding* finder = AddFinder(c.maxX, c.maxY, {at, 0, 0});
        const int cx = c.maxX > 1 ? 1 : 0, cy = c.maxY > 1 ? 1 : 0;
        const Vec3 start{at + static_cast<float>(cx) + 0.1f, static_cast<float>(cy) - 0.2f, 0};
        const Vec3 end{at + static_cast<float>(cx) - 0.3f, static_cast<float>(cy) + 0.4f, 0};
        // No cell centre stands between the two points, not even the start cell's, unlike a path
        // between different cells.
        EXPECT_EQ(finder->FindMovePath(start, end, WallsAndItems()), c.found ? (Path{start, end}) : Path{});
        EXPECT_EQ(finder->LastExpansions(), c.expansions);
    }
}

// The end cell's own passability does not matter, only whether a passable cell beside it can be
// reached. In "...#" cell 2 is free and leads to the end point; in "..##" cell 2 is blocked too,
// so the search ends without a path.
TEST_F(GridPathFinding, BlockedEndCellIsEnteredFromAPassableNeighbour) {
    struct Case {
        const char* name;
        std::string row;
        bool found;
    };
    const Case cases[] = {
        {"a wall on the end cell", "...#", true},
        {"an obstacle item on the end cell (a sleeper on an obstacle bed)", "...D", true},
        {"no passable neighbour of the end cell", "..##", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float at = 50.f * static_cast<float>(&c - cases);
        Layout({c.row}, {at, 0});
        KYRGridAStarFinding* finder = AddFinder(4, 1, {at, 0, 0});
        const Vec3 start{at, 0, 0}, end{at + 3, 0, 0};
        const Path expected = c.found ? Path{start, Centre(0, 0, {at, 0, 0}), Centre(1, 0, {at, 0, 0}),
                                             Centre(2, 0, {at, 0, 0}), end}
                                      : Path{};
        EXPECT_EQ(finder->FindMovePath(start, end, WallsAndItems()), expected);
    }
}

TEST_F(GridPathFinding, PointsRoundingOutsideTheGridGiveNoPath) {
    struct Case {
        const char* name;
        Vec3 start, end;
        bool found;
    };
    // Converting either of these values to an int is undefined in C++, so they have to be refused
    // before an index is formed.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A 4 × 3 grid at the origin with step 1.
    const Case cases[] = {
        {"inside", {0, 0, 0}, {3, 2, 0}, true},
        {"end column equals maxX", {0, 0, 0}, {4, 0, 0}, false},
        {"end row equals maxY", {0, 0, 0}, {0, 3, 0}, false},
        {"start row equals maxY", {0, 3, 0}, {0, 0, 0}, false},
        {"start column below 0", {-1, 0, 0}, {3, 0, 0}, false},
        {"3.5 rounds to 4: outside", {0, 0, 0}, {3.5f, 0, 0}, false},
        {"3.49 rounds to 3: inside", {0, 0, 0}, {3.49f, 0, 0}, true},
        {"-0.5 rounds to 0: inside", {-0.5f, 0, 0}, {2, 0, 0}, true},
        {"-0.51 rounds to -1: outside", {-0.51f, 0, 0}, {2, 0, 0}, false},
        {"2.5 rounds to 2: inside", {0, 0, 0}, {0, 2.5f, 0}, true},
        {"not a number", {nan, 0, 0}, {2, 0, 0}, false},
        {"infinitely far", {0, 0, 0}, {inf, 0, 0}, false},
    };
    // This test adds no colliders, so in the loop an empty path can only come from a point outside
    // the grid.
    KYRGridAStarFinding* finder = AddFinder(4, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(finder->FindMovePath(c.start, c.end, WallsAndItems()).empty(), !c.found);
    }
    finder->step = 0;
    EXPECT_TRUE(finder->FindMovePath({0, 0, 0}, {1, 0, 0}, WallsAndItems()).empty()) << "a zero step";
    // The step is put back first, so the next empty path is due to the negative size alone. That
    // size must also leave no cells, although the loop used a 4 × 3 grid.
    finder->step = 1;
    finder->maxX = -3;
    EXPECT_TRUE(finder->FindMovePath({0, 0, 0}, {0, 1, 0}, WallsAndItems()).empty()) << "a negative size";
    EXPECT_TRUE(finder->cells.empty());
}

// The index is (coord - origin) / step, rounded, and is inside from 0 to count - 1. With origin 1
// and step 0.5, 2.25 gives 2.5 and so 2, while 2.75 gives 3.5 and so 4. A negative step works too:
// -3.5 by -1 is 3.5, again 4. 9.5 goes to 10, one past the last of 10 cells.
TEST(GridCellIndex, RoundsToTheNearestCellWithHalvesGoingToTheEvenOne) {
    struct Case {
        float coord, origin, step;
        int count;
        int index; // -1: outside
    };
    const Case cases[] = {
        {2.5f, 0, 1, 10, 2},       {3.5f, 0, 1, 10, 4},     {-2.5f, 0, 1, 10, -1},  {0.5f, 0, 1, 10, 0},
        {1.5f, 0, 1, 10, 2},       {-0.5f, 0, 1, 10, 0},    {9.5f, 0, 1, 10, -1},   {8.5f, 0, 1, 10, 8},
        {2.25f, 1, 0.5f, 10, 2},   {2.75f, 1, 0.5f, 10, 4}, {1.7f, 1, 0.5f, 10, 1}, {-3.5f, 0, -1, 10, 4},
        {0.125f, 0, 0.05f, 10, 2}, {4.6f, 0, 1, 5, -1},
    };
    for (const Case& c : cases) {
        int index = -1;
        const bool inside = KYRGridAStarFinding::CellIndex(c.coord, c.origin, c.step, c.count, index);
        // The out value counts only when the call returns true, so a refusal is compared as -1
        // whatever index holds.
        EXPECT_EQ(inside ? index : -1, c.index) << c.coord << " from " << c.origin << " by " << c.step;
    }
}

// One collider decides a cell: the latest created among those that touch its probe and carry a
// blocking tag. A wall closes the cell; a building closes it only if its slot holds an obstacle
// item. So a walkable item added after a wall opens the cell, and the reverse order closes it.
TEST_F(GridPathFinding, TheLastOverlappingColliderInCreationOrderDecides) {
    enum Kind { Wall, Walkable, Obstacle, BareBuilding, Untagged };
    struct Case {
        const char* name;
        std::vector<Kind> colliders; // created in this order, all on cell (1, 0)
        std::vector<std::string> tags;
        bool passable;
    };
    const std::vector<std::string> both{"Wall", "Building"}, walls{"Wall"}, none{};
    const Case cases[] = {
        {"a wall, then an item that is not an obstacle", {Wall, Walkable}, both, true},
        {"an item that is not an obstacle, then a wall", {Walkable, Wall}, both, false},
        {"a wall, then an obstacle item", {Wall, Obstacle}, both, false},
        {"a building without an item slot frees the cell", {Wall, BareBuilding}, both, true},
        {"buildings are ignored when only walls block", {Wall, Walkable}, walls, false},
        {"an obstacle item does not block when only walls block", {Obstacle}, walls, true},
        {"a tag outside the set never decides", {Wall, Untagged}, both, false},
        {"no tag blocks", {Wall, Obstacle}, none, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float at = 10.f * static_cast<float>(&c - cases);
        for (Kind k : c.colliders) {
            const engine::Vec2 p{at + 1, 0};
            switch (k) {
            case Wall:
                AddWall(p);
                break;
            case Walkable:
                AddItem(p, false);
                break;
            case Obstacle:
                AddItem(p, true);
                break;
            case BareBuilding:
                // This box has the tag of an item slot but no slot component, so there is no
                // obstacle to find on it.
                Box("Building", p, {1, 1}, 0, "Building");
                break;
            case Untagged:
                Box("Thing", p, {1, 1});
                break;
            }
        }
        KYRGridAStarFinding* finder = AddFinder(3, 1, {at, 0, 0});
        // No search runs here, so isActive shows the collider rule by itself.
        finder->GenerateCells(c.tags);
        EXPECT_EQ(finder->cells.At(1, 0).isActive, c.passable);
        // Measured from the case's origin the box spans 0.5 to 1.5, while cell 0's probe ends at
        // 0.3 and cell 2's starts at 1.7.
        EXPECT_TRUE(finder->cells.At(0, 0).isActive && finder->cells.At(2, 0).isActive)
            << "a unit box at a cell centre reaches no other cell's probe of radius 0.3";
    }
}

// At 1.8 the box's left edge is 1.8 - 0.5 = 1.3, just where the probe ends, and contact counts as
// overlap. At 1.8001 a gap of 0.0001 frees the cell, so a larger margin on either shape would
// break the second case.
TEST_F(GridPathFinding, ProbesAndShapesAreClosedSoTouchingBlocks) {
    struct Case {
        const char* name;
        float wallX; // a unit box centred here; its left edge is at wallX - 0.5
        bool blocksCell1;
    };
    // Cell 1's probe reaches x = 1.3.
    const Case cases[] = {
        {"the edge touches the probe", 1.8f, true},
        {"the edge just misses it", 1.8001f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float at = 10.f * static_cast<float>(&c - cases);
        AddWall({at + c.wallX, 0});
        KYRGridAStarFinding* finder = AddFinder(4, 1, {at, 0, 0});
        finder->GenerateCells(WallsAndItems());
        EXPECT_EQ(!finder->cells.At(1, 0).isActive, c.blocksCell1);
    }
}

// The start has g = 1 and each step adds 1, so here every cell has f = (1 + x + y) + (4 - x - y) =
// 5. All open cells tie, and the path depends on the tie rules alone.
TEST_F(GridPathFinding, TiesGoToTheOpenCellAddedFirstAndEqualRoutesReplaceThePredecessor) {
    KYRGridAStarFinding* finder = AddFinder(3, 3);
    const Vec3 start{0, 0, 0}, end{2, 2, 0};
    // (1, 0) is added before (0, 1) and expanded first, but (0, 1) then reaches (1, 1) at the same
    // cost and takes it over, and (1, 1) does the same to (2, 1): a staircase up the left side.
    EXPECT_EQ(finder->FindMovePath(start, end, WallsAndItems()),
              (Path{start, Centre(0, 0), Centre(0, 1), Centre(1, 1), Centre(2, 1), end}));
    // The order is (0, 0), (1, 0), (0, 1), (2, 0), (1, 1), (0, 2), (2, 1). The last of these has
    // the end as its neighbour and finishes the search, while (1, 2) is still waiting in the open
    // set.
    EXPECT_EQ(finder->LastExpansions(), 7);

    auto& cells = finder->cells;
    EXPECT_EQ(cells.At(0, 0).previous, &cells.At(0, 0)) << "the start cell is its own predecessor";
    EXPECT_EQ(cells.At(0, 0).g, 1.0f);
    EXPECT_EQ(cells.At(0, 0).f, 5.0f);
    EXPECT_EQ(cells.At(1, 1).previous->key(), "0,1");
    EXPECT_EQ(cells.At(1, 2).previous->key(), "0,2");
    EXPECT_EQ(cells.At(2, 2).previous->key(), "2,1");
    EXPECT_EQ(cells.At(1, 0).state, CellState::Close);
    EXPECT_EQ(cells.At(1, 2).state, CellState::Open);
    EXPECT_EQ(cells.At(2, 2).state, CellState::Open) << "a passable end cell is added like any neighbour";
    EXPECT_EQ(cells.At(2, 2).h, 0.0f);
    EXPECT_EQ(cells.At(2, 2).g, 5.0f);
    // The flags mark the end cell too, although its centre is not among the returned points. (1,
    // 0) and (2, 0) were expanded but replaced as predecessors, so they stay unmarked.
    for (auto [x, y, onPath] : std::vector<std::tuple<int, int, bool>>{{0, 0, true},
                                                                       {0, 1, true},
                                                                       {1, 1, true},
                                                                       {2, 1, true},
                                                                       {2, 2, true},
                                                                       {1, 0, false},
                                                                       {2, 0, false}})
        EXPECT_EQ(cells.At(x, y).isPath, onPath) << x << "," << y;
}

// Blocking tags belong to the request, not to the finder, so the same item closes cell 2 for one
// call and leaves it open for the next. A failed search keeps its traces: cell 1 stays Close.
TEST_F(GridPathFinding, CellsShowTheLatestRequest) {
    Layout({"..D.."});
    KYRGridAStarFinding* finder = AddFinder(5, 1);
    const Vec3 start{0, 0, 0}, end{4, 0, 0};
    EXPECT_TRUE(finder->FindMovePath(start, end, WallsAndItems()).empty());
    EXPECT_FALSE(finder->cells.At(2, 0).isActive);
    EXPECT_EQ(finder->cells.At(1, 0).state, CellState::Close);

    EXPECT_EQ(finder->FindMovePath(start, end, WallsOnly()).size(), 6u) << "walls only: through the item";
    EXPECT_TRUE(finder->cells.At(2, 0).isActive);
    EXPECT_TRUE(finder->cells.At(2, 0).isPath);

    // Filling the cells also wipes the last search, while isActive is worked out again for the
    // given tags.
    finder->GenerateCells(WallsAndItems());
    EXPECT_FALSE(finder->cells.At(2, 0).isActive);
    for (int x = 0; x < 5; ++x) {
        const auto& c = finder->cells.At(x, 0);
        EXPECT_FALSE(c.isPath);
        EXPECT_EQ(c.f, 1e8f);
        EXPECT_EQ(c.state, CellState::Normal);
        EXPECT_EQ(c.previous, nullptr);
    }
}

// The wall closes rows 0 and 1 of column 2 and the item closes row 2, so the route opens as soon
// as either gives way. Until the item is destroyed, each change is undone before the next; a step
// added here must leave both blocking again.
TEST_F(GridPathFinding, TheKeptGridFollowsCollidersAndItemsBetweenRequests) {
    KYRGridAStarFinding* finder = AddFinder(5, 3);
    const Vec3 start{0, 1, 0}, end{4, 1, 0};
    const auto blocked = [&] { return finder->FindMovePath(start, end, WallsAndItems()).empty(); };
    // A wall across the middle column leaves the top cell open.
    engine::BoxCollider2D* wall = AddWall({2, 0.5f}, {1, 2});
    // The wall spans y from -0.5 to 1.5 and row 2's probe starts at 1.7, so the item alone closes
    // the top cell.
    KYRItemMono* item = AddItem({2, 2}, true);
    EXPECT_TRUE(blocked());
    SetObstacle(*item, false);
    EXPECT_FALSE(blocked()) << "the item became walkable (no collider changed)";
    SetObstacle(*item, true);
    EXPECT_TRUE(blocked());
    item->listItemCore.front()->core.reset();
    EXPECT_FALSE(blocked()) << "a layer without an item does not block";
    // The layer needs its obstacle back before the wall moves; otherwise the route would stay open
    // once the wall returns.
    SetObstacle(*item, true);
    wall->transform().SetPosition({2, -5, 0});
    EXPECT_FALSE(blocked()) << "the wall moved away";
    wall->transform().SetPosition({2, 0.5f, 0});
    EXPECT_TRUE(blocked());
    // Height 0.2 at y 0.5 covers 0.4 to 0.6, between row 0's probe, ending at 0.3, and row 1's,
    // starting at 0.7.
    wall->SetSize({1, 0.2f});
    EXPECT_FALSE(blocked()) << "the wall shrank out of reach of every probe";
    wall->SetSize({1, 2});
    item->gameObject().SetActive(false);
    EXPECT_FALSE(blocked()) << "the item's collider left the world";
    item->gameObject().SetActive(true);
    EXPECT_TRUE(blocked());
    item->gameObject().SetTag("Untagged");
    EXPECT_FALSE(blocked()) << "re-tagged";
    item->gameObject().SetTag("Building");
    EXPECT_TRUE(blocked());
    engine::Destroy(item);
    EXPECT_FALSE(blocked()) << "a slot being destroyed is no slot";
    AddWall({2, 2});
    EXPECT_TRUE(blocked()) << "a new wall";
    // Grid rows 0, 1 and 2 now lie at world y 1, 2 and 3: the first wall closes row 0, the new
    // wall row 1, and nothing reaches row 2.
    finder->transform().SetPosition({0, 1, 0});
    finder->GenerateCells(WallsAndItems());
    EXPECT_FALSE(finder->cells.At(2, 0).isActive) << "the grid moved up a row: world row 1 is walled";
    EXPECT_FALSE(finder->cells.At(2, 1).isActive);
    EXPECT_TRUE(finder->cells.At(2, 2).isActive);
    // Two full rebuilds fit the first request and the moved origin; the changes to wall, item and
    // tag in between must be followed without one.
    EXPECT_EQ(finder->GridCache().stats().fullRebuilds, 2u);
}

TEST_F(GridPathFinding, PublishesItsFieldsCellsAndFindMovePath) {
    using engine::automation::PropertyPath;
    KYRGridAStarFinding* finder = AddFinder(3, 1);
    AddWall({2, 0});
    // A point may leave out z, which is then 0. The wall is on the end cell, which is entered all
    // the same, and the first two points are equal because the start lies on its cell's centre.
    const Json points =
        PropertyPath::Call(*finder, "FindMovePath",
                           Json::array({Json::array({0, 0}), Json::array({2, 0, 1}), Json::array({"Wall"})}));
    EXPECT_EQ(points, Json::parse("[[0,0,0],[0,0,0],[1,0,0],[2,0,1]]"));
    EXPECT_EQ(PropertyPath::Read(*finder, "cells.2.0.isActive"), false);
    EXPECT_EQ(PropertyPath::Read(*finder, "cells.1.0.isPath"), true);
    EXPECT_EQ(PropertyPath::Read(*finder, "cells.1.0.previous"), "0,0");
    EXPECT_EQ(PropertyPath::Read(*finder, "cells.1.0.state"), "Close");
    EXPECT_EQ(PropertyPath::Read(*finder, "maxX"), 3);
    PropertyPath::Write(*finder, "maxY", 4);
    EXPECT_EQ(finder->maxY, 4);
    EXPECT_THROW(PropertyPath::Call(*finder, "FindMovePath", Json::array({Json::array({0, 0})})),
                 std::exception);
    EXPECT_THROW(PropertyPath::Call(*finder, "FindMovePath",
                                    Json::array({Json::array({0, 0}), "far", Json::array({"Wall"})})),
                 std::exception);
    // The new maxY takes effect when the cells are next filled: cell (0, 3) lies outside the
    // earlier grid, which was one cell high.
    PropertyPath::Call(*finder, "GenerateCells", Json::array({Json::array({"Wall"})}));
    EXPECT_EQ(PropertyPath::Read(*finder, "cells.0.3.isActive"), true);
}

// A door of the real records on a slot with a collider: destroying it switches its layer to
// "empty", which is not an obstacle, without changing any collider.
class GridPathFindingWithRecords : public test::GameSpineFixture {};

TEST_F(GridPathFindingWithRecords, ADestroyedDoorStopsBlocking) {
    KYRGridAStarFinding* finder = nullptr;
    KYRItemMono* door = nullptr;
    Build([&] {
        AddServices();
        door = AddSlot<KYRDoorItemMono>("1", {2, 0, 0}, {"door1"});
        // The box closes cell (2, 0), and with maxY 1 there is no way round it, so the result
        // depends on the door alone.
        door->gameObject().AddComponentWith<engine::BoxCollider2D>([](engine::BoxCollider2D& b) {
            b.SetSize({1, 1});
        });
        engine::GameObject* grid = Make("Grid");
        grid->transform().SetPosition({0, 0, 0});
        finder = grid->AddComponentWith<KYRGridAStarFinding>([](KYRGridAStarFinding& f) {
            f.step = 1;
            f.maxX = 5;
            f.maxY = 1;
        });
    });
    Frames(2);
    const std::vector<std::string> tags{"Wall", "Building"};
    ASSERT_EQ(door->listItemCore.front()->CurrentName(), "door1");
    EXPECT_TRUE(finder->FindMovePath({0, 0, 0}, {4, 0, 0}, tags).empty());
    // No frame runs between this hit and the second request, so the finder has to notice the
    // layer's new item during the request itself.
    door->listItemCore.front()->core->BeAttached(1e6f);
    ASSERT_EQ(door->listItemCore.front()->CurrentName(), "empty");
    EXPECT_EQ(finder->FindMovePath({0, 0, 0}, {4, 0, 0}, tags).size(), 6u);
}

} // namespace
