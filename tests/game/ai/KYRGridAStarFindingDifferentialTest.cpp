// KYRGridAStarFinding against the plain method (bench/reference/ReferenceAStar.hpp) on random
// worlds: identical points, identical grids (passable flags and everything the search left in the
// cells) and the same number of expansions, request after request on one finder while the world
// changes under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/reference/ReferenceAStar.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/items/KYRItemMono.hpp"
#include "support/PathFindingFixture.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// Each kind selects one Build method in the test body. Plateau is also exempt from the check that
// some search lowered an open cell.
enum class WorldKind { RandomWalls, Maze, Plateau, Rooms, Freeform };

struct Suite {
    const char* name;
    WorldKind kind;
    int worlds;
    // A world's generator is seeded with seed * 7919 + world. With at most 400 worlds per suite
    // the ranges never meet: seed 1 covers 7919 to 8318 and seed 2 starts at 15838.
    unsigned seed;
};

// What the requests of a suite went through; each suite must have met every case that matters.
struct Coverage {
    // Every compared request lands in exactly one of found, unreachable and outside. blockedEnd
    // and sameCell count parts of found, while lowered is counted apart from all of these.
    int requests = 0;
    int found = 0;
    int unreachable = 0;  // both points inside, no path
    int outside = 0;      // a point outside the grid
    int blockedEnd = 0;   // found, the end cell blocked
    int sameCell = 0;     // found with start and end in one cell
    int lowered = 0;      // searches in which an open cell got cheaper
    int worldChanges = 0; // changes made between requests
};

class GridPathFindingDifferential : public test::PathFindingFixture,
                                    public ::testing::WithParamInterface<Suite> {
protected:
    // These are plain pointers to objects owned by the scene, so an entry must leave the list when
    // its object is destroyed.
    struct Thing {
        engine::GameObject* go = nullptr;
        engine::BoxCollider2D* box = nullptr; // null for circles
        KYRItemMono* slot = nullptr;
    };

    // Every random choice draws from the one rng, so an added, removed or reordered draw changes
    // the rest of that world. The standard leaves the distributions' algorithms open, so another
    // standard library may build other worlds from the same seed.
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    // Both ends are included and a must not exceed b, which is why callers guard ranges derived
    // from the grid size.
    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
    // The list must not be empty. The result refers into v, so when v is a temporary it has to be
    // used or copied within the same expression, as the callers here do.
    template <class T> const T& Pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(Int(0, static_cast<int>(v.size()) - 1))];
    }

    // The origin is the centre of cell (0, 0), not its corner. With origin.x = -2 and step = 0.5,
    // cell 3 is centred on -0.5. Indices of -1 or maxX are allowed and give points one step
    // outside the grid.
    Vec2 CellCentre(int x, int y) const {
        return {origin.x + step * static_cast<float>(x), origin.y + step * static_cast<float>(y)};
    }

    // Everything is parented to root, so destroying root clears the world. The returned Thing is a
    // copy: changes to it do not reach the list.
    Thing AddBox(Vec2 at, Vec2 size, const std::string& tag) {
        engine::BoxCollider2D* b = Box(tag, at, size, 0, tag, &root->transform());
        things.push_back({&b->gameObject(), b, nullptr});
        return things.back();
    }
    void AddCircle(Vec2 at, float r, const std::string& tag) {
        engine::CircleCollider2D* c = Circle(tag, at, r, 0, tag, &root->transform());
        things.push_back({&c->gameObject(), nullptr, nullptr});
    }
    // A "Building" box with, most of the time, an item slot (obstacle or not, sometimes with no
    // item loaded or no layer at all).
    void AddBuilding(Vec2 at, Vec2 size) {
        Thing t = AddBox(at, size, "Building");
        if (Chance(0.15)) return;
        t.slot = t.go->AddComponentWith<KYRItemMono>([&](KYRItemMono& s) {
            s.SetEnabled(false);
            if (!Chance(0.05)) s.AddLayer("testItem");
        });
        if (!t.slot->listItemCore.empty() && !Chance(0.05)) SetObstacle(*t.slot, Chance(0.6));
        // t is a copy of the list entry, so the slot is written back here. Without this
        // ChangeSomething would never find an item to build or destroy.
        things.back().slot = t.slot;
    }
    void AddCellThing(int x, int y, double buildingShare) {
        const Vec2 at = CellCentre(x, y);
        if (Chance(buildingShare))
            AddBuilding(at, {step, step});
        else
            AddBox(at, {step, step}, "Wall");
    }

    void BuildRandomWalls() {
        // One density per world, from empty to about half filled, so that the suite meets both
        // open routes and closed-off targets.
        const double density = Uniform(0, 0.5f);
        for (int x = 0; x < maxX; ++x)
            for (int y = 0; y < maxY; ++y)
                if (Chance(density)) AddCellThing(x, y, 0.15);
    }

    // A perfect maze carved between even cells, with some walls knocked out and doors in corridors.
    void BuildMaze() {
        // One byte per cell, stored column by column: cell (x, y) is at x * maxY + y, and 0 means
        // still wall.
        std::vector<uint8_t> open(static_cast<size_t>(maxX * maxY), 0);
        auto at = [&](int x, int y) -> uint8_t& { return open[static_cast<size_t>(x * maxY + y)]; };
        // Depth-first carving with an explicit stack. Starting at (0, 0) and moving two cells at a
        // time, it visits only even coordinates. It ends because each push opens a new cell and a
        // dead end pops one.
        std::vector<std::pair<int, int>> stack{{0, 0}};
        at(0, 0) = 1;
        while (!stack.empty()) {
            // The coordinates are copied out, so the push_back at the end of the loop may
            // reallocate the stack without harm.
            auto [x, y] = stack.back();
            std::vector<std::pair<int, int>> next;
            for (auto [dx, dy] : {std::pair{2, 0}, {0, 2}, {-2, 0}, {0, -2}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && nx < maxX && ny >= 0 && ny < maxY && !at(nx, ny)) next.push_back({nx, ny});
            }
            if (next.empty()) {
                stack.pop_back();
                continue;
            }
            auto [nx, ny] = Pick(next);
            // Opens the wall cell between the two: going from (0, 0) to (2, 0) opens (1, 0) and
            // then (2, 0).
            at((x + nx) / 2, (y + ny) / 2) = 1;
            at(nx, ny) = 1;
            stack.push_back({nx, ny});
        }
        const double knockOut = Uniform(0, 0.15f), doors = Uniform(0, 0.08f);
        for (int x = 0; x < maxX; ++x)
            for (int y = 0; y < maxY; ++y) {
                // A wall that is knocked out falls through to the second test and may receive a
                // building instead of staying free. Knocked-out walls join corridors into loops,
                // which gives the search more than one route to a cell.
                if (!at(x, y) && !Chance(knockOut))
                    AddBox(CellCentre(x, y), {step, step}, "Wall");
                else if (Chance(doors))
                    AddBuilding(CellCentre(x, y), {step, step});
            }
    }

    // Open ground: every cell of a front ties with many others.
    void BuildPlateau() {
        const int n = Int(0, 3);
        for (int i = 0; i < n; ++i)
            AddCellThing(Int(0, maxX - 1), Int(0, maxY - 1), 0.5);
    }

    // Rectangular rooms whose walls have one doorway, filled with an item or left open.
    void BuildRooms() {
        const int rooms = Int(1, 6);
        for (int i = 0; i < rooms; ++i) {
            // The lower bound inside max keeps the range valid on narrow grids: with maxX = 1,
            // maxX / 2 is 0 and Int(2, 0) would not be allowed.
            const int w = Int(2, std::max(2, maxX / 2)), h = Int(2, std::max(2, maxY / 2));
            // Rooms may start one cell before the grid and run past its far side, so some walls
            // stand partly or wholly outside it.
            const int x0 = Int(-1, maxX - 1), y0 = Int(-1, maxY - 1);
            std::vector<std::pair<int, int>> ring;
            for (int x = x0; x <= x0 + w; ++x)
                ring.push_back({x, y0}), ring.push_back({x, y0 + h});
            // The corners were added with the horizontal sides, so this loop leaves them out and
            // no cell of the ring appears twice. For w = 3 and h = 2 the ring has 8 + 2 = 10
            // cells.
            for (int y = y0 + 1; y < y0 + h; ++y)
                ring.push_back({x0, y}), ring.push_back({x0 + w, y});
            const size_t door = static_cast<size_t>(Int(0, static_cast<int>(ring.size()) - 1));
            for (size_t k = 0; k < ring.size(); ++k) {
                const Vec2 p = CellCentre(ring[k].first, ring[k].second);
                if (k != door)
                    AddBox(p, {step, step}, "Wall");
                else if (Chance(0.7))
                    AddBuilding(p, {step, step});
            }
            // Beds and items inside, some over the walls (created later, so they decide).
            for (int k = Int(0, 3); k > 0; --k)
                AddBuilding(CellCentre(Int(x0, x0 + w), Int(y0, y0 + h)), {step, step});
        }
    }

    // Shapes of any size anywhere, with any tag, overlapping freely.
    void BuildFreeform() {
        // "Wall" is listed twice to double its chance, to two in five. "Player" is in none of the
        // tag sets the test asks for, so such shapes must never block a cell.
        const std::vector<std::string> tags{"Wall", "Wall", "Building", "Untagged", "Player"};
        // The limit grows with the area to keep large grids from being nearly empty: a 64 by 64
        // grid gets at most 3 + 341 shapes.
        const int n = Int(0, 3 + maxX * maxY / 12);
        for (int i = 0; i < n; ++i) {
            // Positions range from two steps before the first cell centre to two steps beyond the
            // last, which is at maxX - 1, so shapes also reach in from outside.
            const Vec2 p{origin.x + Uniform(-2, static_cast<float>(maxX) + 1) * step,
                         origin.y + Uniform(-2, static_cast<float>(maxY) + 1) * step};
            const std::string& tag = Pick(tags);
            if (tag == "Building")
                AddBuilding(p, {Uniform(0, 3) * step, Uniform(0, 3) * step});
            else if (Chance(0.5))
                AddBox(p, {Uniform(0, 3) * step, Uniform(0, 3) * step}, tag);
            else
                AddCircle(p, Uniform(0, 1.5f) * step, tag);
        }
    }

    // A point to ask for: a cell centre (often a blocked one), a half-way point that must round to
    // even, a point just off the grid, or anywhere around it.
    Vec3 RandomPoint() {
        const float z = Uniform(-1, 1);
        const int x = Int(0, maxX - 1), y = Int(0, maxY - 1);
        // Of ten equally likely values, four give a cell centre, two an offset of half a step, one
        // a point just off the grid in x, and the remaining three a point anywhere.
        switch (Int(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return {CellCentre(x, y).x, CellCentre(x, y).y, z};
        case 4:
        case 5: {
            const Vec2 c = CellCentre(x, y);
            // Each axis is shifted by -0.5, 0 or 0.5 steps on its own, so the point lies on a cell
            // border, on a corner, or at the centre when both shifts are 0.
            return {c.x + step * 0.5f * static_cast<float>(Int(-1, 1)),
                    c.y + step * 0.5f * static_cast<float>(Int(-1, 1)), z};
        }
        case 6:
            return {CellCentre(Pick(std::vector<int>{-1, maxX}), y).x, CellCentre(x, y).y, z};
        default: {
            // The grid's edges lie half a step outside the outermost centres, so -1.5 to maxX +
            // 0.5 covers the grid and a margin one cell wide around it.
            const Vec2 c = CellCentre(0, 0);
            return {c.x + Uniform(-1.5f, static_cast<float>(maxX) + 0.5f) * step,
                    c.y + Uniform(-1.5f, static_cast<float>(maxY) + 0.5f) * step, z};
        }
        }
    }

    // One change of the world (or of the grid's placement) between two requests.
    void ChangeSomething() {
        // Counts attempts: a change that does not apply to the chosen thing, such as resizing a
        // circle, is counted although nothing happens.
        ++coverage.worldChanges;
        const int what = Int(0, 11);
        // The cases below need an existing thing, so an empty world gets one whatever was drawn.
        if (things.empty() || what == 0) {
            if (Chance(0.5))
                AddCellThing(Int(0, std::max(0, maxX - 1)), Int(0, std::max(0, maxY - 1)), 0.5);
            else
                AddBox(CellCentre(Int(0, maxX), Int(0, maxY)), {Uniform(0, 2) * step, Uniform(0, 2) * step},
                       "Wall");
            return;
        }
        // t refers into things, so nothing may be added to the list while it is in use. Removing
        // the entry has to be the last step of its case.
        Thing& t = things[static_cast<size_t>(Int(0, static_cast<int>(things.size()) - 1))];
        switch (what) {
        case 1:
        case 2: { // move by a cell or jump anywhere
            Vec3 p = t.go->transform().position();
            if (Chance(0.5))
                p = p + Vec3{step * static_cast<float>(Int(-1, 1)), step * static_cast<float>(Int(-1, 1)), 0};
            else
                p = CellCentre(Int(-1, maxX), Int(-1, maxY));
            t.go->transform().SetPosition(p);
            return;
        }
        case 3:
            if (t.box) t.box->SetSize({Uniform(0, 3) * step, Uniform(0, 3) * step});
            return;
        case 4:
            t.go->SetActive(!t.go->activeSelf());
            return;
        case 5:
            // Only the tag changes. A building keeps its slot when it becomes a "Wall", so both
            // methods must agree on what a slot means under another tag.
            t.go->SetTag(Pick(std::vector<std::string>{"Wall", "Building", "Untagged"}));
            return;
        case 6:
        case 7:
        case 8: // build or destroy an item: the most common change in play
            if (t.slot && !t.slot->listItemCore.empty())
                SetObstacle(*t.slot, Chance(0.5));
            else if (t.slot)
                t.slot->AddLayer("testItem");
            return;
        case 9:
            // Drops the item but keeps its layer, which leaves the slot in the state of having no
            // item loaded.
            if (t.slot && !t.slot->listItemCore.empty()) t.slot->listItemCore.front()->core.reset();
            return;
        case 10: { // the whole object goes at the end of the frame
            // Destruction is carried out by the frame that follows, so the next request already
            // sees the object gone. The entry is then erased, as its pointers no longer lead to
            // anything, and its index comes from its address in the vector.
            engine::Destroy(t.go);
            Frames(1);
            things.erase(things.begin() + (&t - things.data()));
            return;
        }
        default: { // the grid itself moves or changes shape
            if (Chance(0.5)) {
                // The shapes stay where they are while the grid moves by whole steps, so each one
                // now falls on other cells than in the previous request.
                origin = origin +
                         Vec2{step * static_cast<float>(Int(-2, 2)), step * static_cast<float>(Int(-2, 2))};
                finder->transform().SetPosition({origin.x, origin.y, finder->transform().position().z});
            } else if (Chance(0.5)) {
                finder->radius = step * Pick(std::vector<float>{0, 0.3f, 0.5f, 0.8f});
            } else {
                // The size stays within 1 to 64, so there is always at least one cell. The
                // finder's fields are set along with the local copies, which the point and world
                // builders use.
                maxX = std::clamp(maxX + Int(-3, 3), 1, 64);
                maxY = std::clamp(maxY + Int(-3, 3), 1, 64);
                finder->maxX = maxX;
                finder->maxY = maxY;
            }
            return;
        }
        }
    }

    ::testing::AssertionResult SameAsReference(Vec3 start, Vec3 end, const std::vector<std::string>& tags) {
        // The settings are copied from the finder before every request, because ChangeSomething
        // may have altered any of them except step. Both searches then run on the same world, with
        // nothing changed in between.
        reference.origin = finder->transform().position();
        reference.step = finder->step;
        reference.maxX = finder->maxX;
        reference.maxY = finder->maxY;
        reference.radius = finder->radius;
        const std::vector<Vec3> expected = reference.FindMovePath(start, end, tags);
        const std::vector<Vec3> actual = finder->FindMovePath(start, end, tags);
        auto describe = [&] {
            std::ostringstream s;
            s << "start (" << start.x << ", " << start.y << ") end (" << end.x << ", " << end.y << ") tags";
            for (const std::string& t : tags)
                s << " " << t;
            s << "; grid " << finder->maxX << "x" << finder->maxY << " step " << finder->step << " radius "
              << finder->radius;
            return s.str();
        };
        if (expected != actual)
            return ::testing::AssertionFailure()
                   << "points differ (" << actual.size() << " vs " << expected.size() << "): " << describe();
        // Equal points do not prove an equal search. A different order among cells of equal cost
        // can still yield the same path, and the number of expansions may reveal it.
        if (finder->LastExpansions() != reference.expansions)
            return ::testing::AssertionFailure() << "expansions " << finder->LastExpansions() << " vs "
                                                 << reference.expansions << ": " << describe();
        const int w = static_cast<int>(reference.cells.size());
        // With no cells there is no first column to measure, so the height is taken as 0 and the
        // check below compares heights only when the width is not 0.
        const int h = w ? static_cast<int>(reference.cells[0].size()) : 0;
        if (finder->cells.Width() != w || (w && finder->cells.Height() != h))
            return ::testing::AssertionFailure() << "grid size differs: " << describe();
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                const auto& r = reference.cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
                const auto& f = finder->cells.At(x, y);
                // The links point into two separate grids, so the addresses always differ. They
                // match when both are null or both name the same coordinates.
                const bool samePrevious =
                    (r.previous == nullptr) == (f.previous == nullptr) &&
                    (!r.previous || (r.previous->x == f.previous->x && r.previous->y == f.previous->y));
                // The costs are compared exactly, without a tolerance, so the finder has to add up
                // its costs so that they round just as in the plain method.
                if (r.isActive != f.isActive || r.isPath != f.isPath || r.g != f.g || r.h != f.h ||
                    r.f != f.f || static_cast<int>(r.state) != static_cast<int>(f.state) || !samePrevious)
                    return ::testing::AssertionFailure()
                           << "cell " << x << "," << y << " differs (isActive " << f.isActive << " vs "
                           << r.isActive << ", isPath " << f.isPath << " vs " << r.isPath << ", f " << f.f
                           << " vs " << r.f << "): " << describe();
            }

        ++coverage.requests;
        int sx = 0, sy = 0, ex = 0, ey = 0;
        // The chain stops at the first coordinate outside the grid and may leave later indices at
        // 0. They are therefore used only in the branch for found paths, where all four are known
        // to be valid.
        const bool inside =
            KYRGridAStarFinding::CellIndex(start.x, reference.origin.x, reference.step, reference.maxX, sx) &&
            KYRGridAStarFinding::CellIndex(start.y, reference.origin.y, reference.step, reference.maxY, sy) &&
            KYRGridAStarFinding::CellIndex(end.x, reference.origin.x, reference.step, reference.maxX, ex) &&
            KYRGridAStarFinding::CellIndex(end.y, reference.origin.y, reference.step, reference.maxY, ey);
        if (!inside) {
            ++coverage.outside;
        } else if (actual.empty()) {
            ++coverage.unreachable;
        } else {
            ++coverage.found;
            if (!reference.cells[static_cast<size_t>(ex)][static_cast<size_t>(ey)].isActive)
                ++coverage.blockedEnd;
            if (sx == ex && sy == ey) ++coverage.sameCell;
        }
        // Asked for every request, whatever its outcome, since a search that fails to reach the
        // end can lower an open cell too.
        if (finder->Search().Lowered() > 0) ++coverage.lowered;
        return ::testing::AssertionSuccess();
    }

    std::mt19937 rng;
    engine::GameObject* root = nullptr;
    std::vector<Thing> things;
    KYRGridAStarFinding* finder = nullptr;
    reference::ReferenceAStar reference;
    // These four repeat the finder's placement and shape for the builders. Whatever changes one
    // side must change the other, or new shapes and points would be aimed at the wrong cells.
    Vec2 origin;
    float step = 1;
    int maxX = 1, maxY = 1;
    // GoogleTest makes a new fixture for each parameter, so these counts cover one suite and a
    // case missed by one cannot be hidden by another.
    Coverage coverage;
};

TEST_P(GridPathFindingDifferential, MatchesThePlainMethodRequestAfterRequest) {
    const Suite& suite = GetParam();
    // The usual pair is listed twice and so is drawn for two requests in six. The empty set asks
    // for a search in which no tag is named, and the last one changes the order and adds a third
    // tag.
    const std::vector<std::vector<std::string>> tagSets{{"Wall", "Building"},
                                                        {"Wall", "Building"},
                                                        {"Wall"},
                                                        {"Building"},
                                                        {},
                                                        {"Building", "Wall", "Untagged"}};
    for (int world = 0; world < suite.worlds; ++world) {
        // Reseeding for each world makes its content depend only on the suite's seed and the
        // world's number, not on how many draws earlier worlds used.
        rng.seed(suite.seed * 7919u + static_cast<unsigned>(world));
        // Almost a third of the worlds are at most 8 by 8, where borders, single rows and shared
        // start and end cells come up far more often.
        const bool small = Chance(0.3);
        maxX = small ? Int(1, 8) : Int(1, 64);
        maxY = small ? Int(1, 8) : Int(1, 64);
        // 0.3 and 0.05 have no exact binary form, so cell centres carry rounding errors that both
        // methods must resolve in the same way.
        step = Pick(std::vector<float>{1, 1, 0.5f, 0.25f, 0.3f, 0.05f});
        origin = {Uniform(-5, 5), Uniform(-5, 5)};
        root = Make("World");
        things.clear();
        // One finder serves all requests of a world, so anything it keeps from an earlier request
        // is put to the test by the changes made since. The radius runs from 0 to 1.6 steps, the
        // largest reaching past the centres of neighbouring cells.
        finder = AddFinder(maxX, maxY, {origin.x, origin.y, Uniform(-1, 1)}, step,
                           step * Pick(std::vector<float>{0, 0.3f, 0.3f, 0.5f, 0.7f, 1.0f, 1.6f}));
        switch (suite.kind) {
        case WorldKind::RandomWalls:
            BuildRandomWalls();
            break;
        case WorldKind::Maze:
            BuildMaze();
            break;
        case WorldKind::Plateau:
            BuildPlateau();
            break;
        case WorldKind::Rooms:
            BuildRooms();
            break;
        case WorldKind::Freeform:
            BuildFreeform();
            break;
        }
        const int requests = Int(2, 6);
        for (int r = 0; r < requests; ++r) {
            // The first request sees the world as built, and each later one follows zero to two
            // changes, so unchanged worlds are asked again as well.
            if (r > 0)
                for (int c = Int(0, 2); c > 0; --c)
                    ChangeSomething();
            const Vec3 start = RandomPoint();
            // Reusing the start now and then makes sure that requests within a single cell occur
            // on large grids too.
            const Vec3 end = Chance(0.1) ? start : RandomPoint();
            ASSERT_TRUE(SameAsReference(start, end, Pick(tagSets)))
                << suite.name << " world " << world << " request " << r;
        }
        // Both objects are destroyed explicitly, and the frame lets that take effect before the
        // next world is built. Otherwise the old shapes would still stand among the new ones.
        engine::Destroy(root);
        engine::Destroy(&finder->gameObject());
        Frames(1);
    }
    // Agreement proves little if the random worlds never produced the hard cases, so a suite that
    // missed one fails even when every comparison matched.
    EXPECT_GT(coverage.found, 0);
    EXPECT_GT(coverage.unreachable, 0);
    EXPECT_GT(coverage.outside, 0);
    EXPECT_GT(coverage.blockedEnd, 0);
    EXPECT_GT(coverage.sameCell, 0);
    if (suite.kind != WorldKind::Plateau) { // open ground never offers a cheaper way to an open cell
        EXPECT_GT(coverage.lowered, 0) << "no search met a cell that got cheaper while open";
    }
    EXPECT_GT(coverage.worldChanges, 0);
}

// The 1200 worlds with 2 to 6 requests each give between 2400 and 7200 comparisons. The last
// argument names each test after its suite, and GoogleTest requires such names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Worlds, GridPathFindingDifferential,
                         ::testing::Values(Suite{"randomWalls", WorldKind::RandomWalls, 400, 1},
                                           Suite{"maze", WorldKind::Maze, 250, 2},
                                           Suite{"plateau", WorldKind::Plateau, 150, 3},
                                           Suite{"rooms", WorldKind::Rooms, 200, 4},
                                           Suite{"freeform", WorldKind::Freeform, 200, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
