/*
 * Runs the physics queries against real colliders in a scene, where shape, layer, activity and
 * position come from components and transforms. Most tests build objects through the fixture,
 * change them, and query straight away, because a query has to see changes made since the last one
 * without a frame running in between. Destruction is the exception and takes effect when the frame
 * ends. Several colliders found at once are expected in the order the colliders were created,
 * which many tests check by comparing lists of names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics2D.hpp"
#include "support/PhysicsFixture.hpp"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::LayerMask;
using engine::Physics2D;
using engine::Vec2;
using engine::Vec3;

// One float step up: a probe placed at JustAbove(1.5f) instead of 1.5 misses by the least amount
// possible.
float JustAbove(float v) {
    return std::nextafter(v, HUGE_VALF);
}

// Keeps the order of the input, so comparing the outcome with a list checks the order of the
// results as well as their content.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs)
        out.push_back(c->gameObject().name());
    return out;
}

class PhysicsQuery : public test::PhysicsFixture {};

// ---- edges through real colliders (scale, offset, parents) --------------------------------------

struct ColliderEdgeCase {
    const char* name;
    // Selects which collider the test adds, and with it how the extent is read.
    bool circle;
    Vec2 position;
    // Size follows the magnitude of the scale: a box of width 2 scaled by -2 reaches x = 2. A
    // circle stays round and takes the larger magnitude of x and y, so radius 1 under (0.5, -2)
    // becomes 2.
    Vec3 scale;
    // Applied in the object's own space, sign included. At position 1 with scale -1, an offset of
    // 2 puts the centre at -1, so a box of width 2 reaches -2 and a probe of radius 0.5 at -2.5
    // touches it.
    Vec2 offset;
    float extent; // box: full width and height; circle: radius
    Vec2 probe;
    float probeRadius;
    // One expectation for three calls: both world queries and the direct test against the
    // collider.
    bool found;
};

// Each probe is placed to touch the collider's nominal shape exactly, or to miss it by a hair.
const ColliderEdgeCase kEdgeCases[] = {
    {"box, probe touching its side", false, {0, 0}, {1, 1, 1}, {}, 2, {1.5f, 0}, 0.5f, true},
    {"box, probe a hair off its side", false, {0, 0}, {1, 1, 1}, {}, 2, {JustAbove(1.5f), 0}, 0.5f, false},
    {"box, probe touching its corner", false, {0, 0}, {1, 1, 1}, {}, 2, {1.75f, 2}, 1.25f, true},
    {"scaled box, probe touching", false, {0, 0}, {2, 0.5f, 1}, {}, 2, {0, 1}, 0.5f, true},
    {"scaled box, probe a hair off", false, {0, 0}, {2, 0.5f, 1}, {}, 2, {0, JustAbove(1)}, 0.5f, false},
    {"mirrored box counts its scale's size", false, {0, 0}, {-2, 1, 1}, {}, 2, {2.5f, 0}, 0.5f, true},
    {"box offset", false, {1, 0}, {1, 1, 1}, {2, 0}, 2, {5, 0}, 1, true},
    {"box offset mirrors with the object", false, {1, 0}, {-1, 1, 1}, {2, 0}, 2, {-2.5f, 0}, 0.5f, true},
    {"mirrored offset leaves the old side", false, {1, 0}, {-1, 1, 1}, {2, 0}, 2, {4.5f, 0}, 0.5f, false},
    {"circle, probe touching", true, {0, 0}, {1, 1, 1}, {}, 2, {3, 4}, 3, true},
    {"circle, probe a hair off", true, {0, 0}, {1, 1, 1}, {}, 2, {3, JustAbove(4)}, 3, false},
    {"circle scales by its larger axis", true, {0, 0}, {0.5f, -2, 1}, {}, 1, {3, 0}, 1, true},
    {"circle scaled, a hair off", true, {0, 0}, {0.5f, -2, 1}, {}, 1, {JustAbove(3), 0}, 1, false},
};

void PrintTo(const ColliderEdgeCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture base already brings in GoogleTest's Test class, so the parameter comes through
// WithParamInterface; TestWithParam would inherit Test a second time.
class ColliderEdges : public PhysicsQuery, public ::testing::WithParamInterface<ColliderEdgeCase> {};

TEST_P(ColliderEdges, QueryAndPublicTestAgreeOnTheNominalShape) {
    const ColliderEdgeCase& c = GetParam();
    engine::GameObject* go = Make("target");
    go->transform().SetPosition(c.position);
    go->transform().SetLocalScale(c.scale);
    Collider2D* col;
    if (c.circle)
        col = go->AddComponentWith<CircleCollider2D>([&](CircleCollider2D& k) { k.SetRadius(c.extent); });
    else
        col = go->AddComponentWith<BoxCollider2D>([&](BoxCollider2D& b) { b.SetSize({c.extent, c.extent}); });
    col->SetOffset(c.offset);
    EXPECT_EQ(Physics2D::OverlapCircleAll(c.probe, c.probeRadius).size(), c.found ? 1u : 0u);
    // The comparison also covers the misses: the query must then return something other than this
    // collider, and the list above is checked to be empty.
    EXPECT_EQ(Physics2D::OverlapCircle(c.probe, c.probeRadius) == col, c.found);
    // The direct test has to agree with the world query, or code using one would contradict code
    // using the other at the edges.
    EXPECT_EQ(engine::CircleOverlapsCollider(c.probe, c.probeRadius, *col), c.found);
}

INSTANTIATE_TEST_SUITE_P(Table, ColliderEdges, ::testing::ValuesIn(kEdgeCases), test::CaseName());

TEST_F(PhysicsQuery, ParentScaleAndPositionShapeTheChildCollider) {
    engine::GameObject* parent = Make("room");
    parent->transform().SetPosition(Vec3{10, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    Box("bed", {10, 0}, {1, 1}, 0, "Untagged", &parent->transform());
    // Moves the parent after the child was made, so the child's world shape has to follow a change
    // it was never told about directly.
    parent->transform().SetPosition(Vec3{10, 5});
    // The child sits at the parent's position, 2 x 2 in the world.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({11.5f, 5}, 0.5f)), std::vector<std::string>{"bed"});
    // The child now covers x from 9 to 11 and y from 4 to 6. A probe of radius 0.5 touches it from
    // x = 11.5 and misses from the next float.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({JustAbove(11.5f), 5}, 0.5f).empty());
    EXPECT_NE(Physics2D::OverlapPoint({9, 6}), nullptr) << "the corner belongs to the closed box";
    EXPECT_EQ(Physics2D::OverlapPoint({9, JustAbove(6)}), nullptr);
}

// ---- a box resting against a wall ---------------------------------------------------------------

class RestingAgainstWall : public PhysicsQuery {
protected:
    // The wall covers x from 1.5 to 2.5 and y from -2 to 2. The layer is named before the mask is
    // built, because the mask looks the layer up by name.
    RestingAgainstWall() {
        wallLayer = NamedLayer(8, "Wall");
        wall = Box("wall", {2, 0}, {1, 4}, wallLayer, "Wall");
        mask = LayerMask::GetMask({"Wall"});
    }
    // Casts an unrotated 1 x 1 box that sees the wall's layer only. Colliders on other layers,
    // such as a mover's own, can't block it.
    engine::RaycastHit2D Cast(Vec2 from, Vec2 dir, float dist) {
        return Physics2D::BoxCast(from, {1, 1}, 0, dir, dist, mask);
    }
    int wallLayer;
    BoxCollider2D* wall;
    LayerMask mask;
};

TEST_F(RestingAgainstWall, TowardsHitsAtTheGapAwayAndAlongHitNothing) {
    const Vec2 resting{1, 0}; // right face at x = 1.5, the wall's left face
    engine::RaycastHit2D towards = Cast(resting, {1, 0}, 0.1f);
    ASSERT_TRUE(towards);
    EXPECT_EQ(towards.collider.Get(), wall);
    // Compared exactly: a resting contact is at zero, not merely close to it.
    EXPECT_EQ(towards.distance, 0);
    EXPECT_EQ(towards.normal, (Vec2{-1, 0}));
    EXPECT_EQ(towards.point, (Vec2{1.5f, 0}));
    EXPECT_FALSE(Cast(resting, {-1, 0}, 0.1f)) << "away";
    EXPECT_FALSE(Cast(resting, {0, 1}, 0.1f)) << "sliding up";
    EXPECT_FALSE(Cast(resting, {0, -1}, 0.1f)) << "sliding down";
    // Touching is not being inside, so a cast without length or direction finds nothing here.
    EXPECT_FALSE(Cast(resting, {0, 0}, 0)) << "a zero cast only finds what it starts inside";

    engine::RaycastHit2D gap = Cast({0.75f, 0}, {1, 0}, 0.5f);
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap.distance, 0.25f);
    // Distance as a share of the cast's length: 0.25 / 0.5.
    EXPECT_EQ(gap.fraction, 0.5f);
    EXPECT_FALSE(Cast({0.75f, 0}, {1, 0}, 0.2f)) << "the gap is beyond the cast";
}

TEST_F(RestingAgainstWall, CastStartingInsideHitsAtZeroInEveryDirection) {
    // The last direction is zero: a start inside must be reported even when there is no motion.
    for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, 0}}) {
        engine::RaycastHit2D h = Cast({1.25f, 0}, dir, 1);
        ASSERT_TRUE(h) << dir.x << "," << dir.y;
        EXPECT_EQ(h.collider.Get(), wall);
        EXPECT_EQ(h.distance, 0);
        EXPECT_EQ(h.fraction, 0);
    }
    auto* post = Circle("post", {-5, 0}, 1, wallLayer);
    // The mover covers x from -6 to -5 and y from 0 to 1. Its corner lies on the circle's centre,
    // so it is well inside the post.
    engine::RaycastHit2D h = Cast({-5.5f, 0.5f}, {0, 1}, 1);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider.Get(), post);
    EXPECT_EQ(h.distance, 0);
}

// The game's movement rule (move an axis only when its cast over the step hits nothing), driven
// against a real wall: the mover stops short, never sinks in, walks away and slides along it.
TEST_F(RestingAgainstWall, SteppingMoverStopsShortAndCanAlwaysLeave) {
    auto* mover = Box("sleeper", {0, 0}, {1, 1});
    engine::Transform& t = mover->transform();
    const float step = 0.3f;
    // Casts from the current place first and moves only on a miss, returning whether it moved. The
    // position is read afresh on each call, so every cast starts where the last move ended.
    auto tryMove = [&](Vec2 dir) {
        Vec2 p = t.position().xy();
        if (Cast(p, dir, step)) return false;
        t.Translate(Vec3(dir * step));
        return true;
    };
    // Starting with a gap of 1, three steps of 0.3 succeed and leave about 0.1. The remaining
    // tries hit the wall and change nothing.
    for (int i = 0; i < 20; ++i)
        tryMove({1, 0});
    float gap = 1.5f - (t.position().x + 0.5f);
    EXPECT_GT(gap, 0);
    EXPECT_LE(gap, step);
    // A zero cast reports only what it starts inside, which makes it a test for having sunk in.
    EXPECT_FALSE(Cast(t.position().xy(), {0, 0}, 0)) << "not inside the wall";
    EXPECT_TRUE(tryMove({0, 1})) << "slides along";
    EXPECT_TRUE(tryMove({-1, 0})) << "walks away";
}

// ---- masks --------------------------------------------------------------------------------------

TEST_F(PhysicsQuery, MasksSelectLayersByNameAndIndex) {
    int wallLayer = NamedLayer(8, "Wall");
    int doorLayer = NamedLayer(9, "Door");
    // All three boxes share one place and size, so only the mask can decide which of them are
    // found.
    Box("wall", {0, 0}, {1, 1}, wallLayer);
    Box("door", {0, 0}, {1, 1}, doorLayer);
    // Given no layer, it lands on the one called Default, as the rows below expect.
    Box("floor", {0, 0}, {1, 1});
    struct Row {
        LayerMask mask;
        std::vector<std::string> found;
    };
    const Row rows[] = {
        {LayerMask::All(), {"wall", "door", "floor"}},
        {LayerMask::GetMask({"Wall"}), {"wall"}},
        {LayerMask::GetMask({"Wall", "Door"}), {"wall", "door"}},
        {LayerMask::GetMask({"Default"}), {"floor"}},
        {LayerMask::FromLayer(doorLayer), {"door"}},
        {LayerMask::None(), {}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f, r.mask)), r.found) << r.mask.value;
        engine::RaycastHit2D h = Physics2D::BoxCast({-3, 0}, {1, 1}, 0, {1, 0}, 5, r.mask);
        // The boxes are all met at the same distance, so the cast must return the earliest created
        // one the mask admits, which is the first name in the row. A miss is compared as an empty
        // string.
        EXPECT_EQ(h ? h.collider->gameObject().name() : std::string(), r.found.empty() ? "" : r.found[0]);
    }
}

TEST_F(PhysicsQuery, LayerNamesAreLookedUpExactlyAndUnknownNamesAreReported) {
    NamedLayer(8, "Wall");
    EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(engine::Layers::NameToLayer("Wall"), 8);
    // Lookup is case-sensitive, and a name that isn't known gives -1.
    EXPECT_EQ(engine::Layers::NameToLayer("wall"), -1);
    EXPECT_EQ(engine::Layers::NameToLayer(""), -1);
    EXPECT_EQ(engine::Layers::LayerToName(8), "Wall");
    // A layer without a name and a number past the end both give an empty string rather than an
    // error.
    EXPECT_EQ(engine::Layers::LayerToName(9), "");
    EXPECT_EQ(engine::Layers::LayerToName(32), "");
    // Remembers where the journal stands, so that only entries written after this point are
    // counted.
    size_t from = engine.context().Journal().Entries().size();
    // An unknown name adds no layer to the mask, while the known ones still count.
    EXPECT_EQ(LayerMask::GetMask({"Wall", "Wal"}), LayerMask::FromLayer(8));
    // The quotes are part of the searched text: without the closing one, a message about "Wall"
    // would match as well.
    EXPECT_EQ(engine.context().Journal().Count("\"Wal\"", from, engine::LogLevel::Warning), 1u);
}

TEST_F(PhysicsQuery, LayerNamesBelongToTheirContext) {
    NamedLayer(8, "Wall");
    engine::Engine other;
    // Makes the second engine's context current until the end of the test, so the static lookup
    // below reads its layer names and not the fixture's.
    engine::Context::Scope s(other.context());
    EXPECT_EQ(engine::Layers::NameToLayer("Wall"), -1);
}

TEST_F(PhysicsQuery, ChangingAnObjectsLayerMovesItBetweenMasks) {
    int wallLayer = NamedLayer(8, "Wall");
    auto* c = Box("thing", {0, 0}, {1, 1});
    // Querying before the change matters: the world has then already seen the object on its old
    // layer and has to notice the new one.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f, LayerMask::FromLayer(wallLayer)).empty());
    c->gameObject().SetLayer(wallLayer);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f, LayerMask::FromLayer(wallLayer)).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f, LayerMask::FromLayer(0)).empty());
}

// ---- presence in the world ----------------------------------------------------------------------

struct HideCase {
    const char* name;
    // Each collider has a parent of its own; `spare` is another active object.
    std::function<void(Collider2D&, engine::GameObject&spare)> hide, show;
};

// Dereferences the parent, so it must not be called for a collider whose object is a root.
engine::GameObject& ParentOf(Collider2D& c) {
    return c.transform().parent()->gameObject();
}

const HideCase kHideCases[] = {
    {"collider disabled", [](Collider2D& c, engine::GameObject&) { c.SetEnabled(false); },
     [](Collider2D& c, engine::GameObject&) { c.SetEnabled(true); }},
    {"object inactive", [](Collider2D& c, engine::GameObject&) { c.gameObject().SetActive(false); },
     [](Collider2D& c, engine::GameObject&) { c.gameObject().SetActive(true); }},
    {"parent inactive", [](Collider2D& c, engine::GameObject&) { ParentOf(c).SetActive(false); },
     [](Collider2D& c, engine::GameObject&) { ParentOf(c).SetActive(true); }},
    {"moved under an inactive object",
     [](Collider2D& c, engine::GameObject& spare) {
         // Runs once per collider; the second time the object is already inactive. It is never
         // switched on again, so showing works by moving the collider out from under it.
         spare.SetActive(false);
         c.transform().SetParent(&spare.transform());
     },
     [](Collider2D& c, engine::GameObject&) { c.transform().SetParent(nullptr); }},
};

void PrintTo(const HideCase& c, std::ostream* os) {
    *os << c.name;
}

class Presence : public PhysicsQuery, public ::testing::WithParamInterface<HideCase> {};

TEST_P(Presence, HiddenCollidersAreNeverFoundAndComeBackInCreationOrder) {
    // Separate holders keep the two apart: deactivating one collider's parent leaves the other
    // visible until its own turn.
    auto* first = Box("first", {0, 0}, {1, 1}, 0, "Untagged", &Make("holderA")->transform());
    auto* second = Box("second", {0, 0}, {1, 1}, 0, "Untagged", &Make("holderB")->transform());
    engine::GameObject* spare = Make("spare");
    GetParam().hide(*first, *spare);
    GetParam().hide(*second, *spare);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::BoxCast({-3, 0}, {1, 1}, 0, {1, 0}, 5));
    // A cast that starts inside would be reported even at zero length, so this shows the collider
    // is gone for that path too.
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 0}, 0));
    // Running frames must not bring hidden colliders back into the world.
    Frames(2);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1).empty());
    // Shown in reverse order on purpose: if re-entry decided the order, "second" would come first
    // in the list below.
    GetParam().show(*second, *spare);
    GetParam().show(*first, *spare);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1)), (std::vector<std::string>{"first", "second"}));
}

INSTANTIATE_TEST_SUITE_P(Table, Presence, ::testing::ValuesIn(kHideCases), test::CaseName());

TEST_F(PhysicsQuery, ColliderAddedToAnInactiveObjectEntersWhenItActivates) {
    engine::GameObject* go = Make("later");
    go->SetActive(false);
    // Added while the object is inactive, so the collider has to stay out of the world now and
    // enter on activation, with nobody touching the component again.
    go->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    go->SetActive(true);
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsQuery, DestroyedColliderLeavesAtTheEndOfTheFrameAndKeptHitsReadNull) {
    auto* door = Box("door", {0, 0}, {1, 1});
    // Holds a result across the collider's destruction to see what becomes of its reference.
    engine::RaycastHit2D kept = Physics2D::BoxCast({-3, 0}, {1, 1}, 0, {1, 0}, 5);
    ASSERT_TRUE(kept);
    engine::Destroy(&door->gameObject());
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr) << "still there until the frame ends";
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The result itself turns false once its collider is gone, so code that keeps hits can test
    // them again before use.
    EXPECT_FALSE(kept) << "a kept result does not dangle";
    EXPECT_EQ(kept.collider, nullptr);

    // Here the game object survives, and the collider alone has to leave the world.
    auto* lone = Box("lone", {5, 0}, {1, 1});
    engine::Destroy(lone); // the component only
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

// ---- movement -----------------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    // Moves the collider (on `mover`, child of `parent`) so that it covers (4, 0) and not (0, 0).
    std::function<void(BoxCollider2D& c, engine::GameObject& parent)> move;
};

// Each row changes the world shape by another route, through the object, its parent or the
// collider itself, because a route that fails to mark the collider as moved would leave queries
// with the old place.
const MoveCase kMoveCases[] = {
    {"object position",
     [](BoxCollider2D& c, engine::GameObject&) {
         c.transform().SetPosition(Vec3{4, 0});
     }},
    {"local position",
     [](BoxCollider2D& c, engine::GameObject&) {
         // Equals the world position only because the parent stands unscaled at the origin.
         c.transform().SetLocalPosition({4, 0});
     }},
    {"translate",
     [](BoxCollider2D& c, engine::GameObject&) {
         c.transform().Translate({4, 0});
     }},
    {"parent moved",
     [](BoxCollider2D&, engine::GameObject& p) {
         p.transform().SetPosition(Vec3{4, 0});
     }},
    {"parent rotated about a pivot",
     [](BoxCollider2D& c, engine::GameObject& p) {
         p.transform().SetPosition(Vec3{2, 0});
         // Moving the parent carried the child along, so it is put back at the origin, which is
         // (-2, 0) seen from the pivot. Half a turn makes that (2, 0), or (4, 0) in the world.
         c.transform().SetPosition(Vec3{0, 0});
         p.transform().SetRotationZ(180);
     }},
    {"re-parented keeping its local place",
     [](BoxCollider2D& c, engine::GameObject& p) {
         // Detached first, so that moving the parent leaves the collider behind at the origin.
         c.transform().SetParent(nullptr);
         p.transform().SetPosition(Vec3{4, 0});
         // With false, the local position (0, 0) is kept and read relative to the new parent,
         // which puts the collider at (4, 0).
         c.transform().SetParent(&p.transform(), false);
     }},
    {"offset",
     [](BoxCollider2D& c, engine::GameObject&) {
         c.SetOffset({4, 0});
     }},
    {"scale and offset",
     [](BoxCollider2D& c, engine::GameObject&) {
         // The scale multiplies the offset: 2 * 2 = 4. The box also doubles in size and covers x
         // from 3 to 5.
         c.SetOffset({2, 0});
         c.transform().SetLocalScale({2, 2, 1});
     }},
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class Movement : public PhysicsQuery, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Movement, NextQueryFindsTheColliderAtItsNewPlace) {
    engine::GameObject* parent = Make("parent");
    auto* c = Box("mover", {0, 0}, {1, 1}, 0, "Untagged", &parent->transform());
    // Without this query the collider might first enter the world at its new place, and the test
    // would prove nothing about updates.
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), c); // the world is synced here
    GetParam().move(*c, *parent);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), c);
    engine::RaycastHit2D h = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(h);
    // The gap between facing sides: 4 - 0.5 - 0.5 = 3 for most rows, and 4 - 1 - 0.5 = 2.5 for the
    // scaled one. The tolerance allows for rounding in the rotated row.
    EXPECT_NEAR(h.distance, 4 - c->WorldShape().halfExtents.x - 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, Movement, ::testing::ValuesIn(kMoveCases), test::CaseName());

TEST_F(PhysicsQuery, ResizedShapesAreSeenByTheNextQuery) {
    auto* b = Box("box", {0, 0}, {1, 1});
    auto* c = Circle("circle", {10, 0}, 0.5f);
    // Both points lie outside the shapes for now: the box ends at x = 0.5 and the circle at 10.5.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), nullptr);
    // The new sizes reach exactly to the probed points, the box to x = 2 and the circle to 12, so
    // a point on the edge has to count.
    b->SetSize({4, 1});
    c->SetRadius(2);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), b);
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), c);
}

// A tween-like mover: its Update moves the object a little every frame, far beyond the broad phase's
// margins over the run. Every frame the query finds it exactly where it is and nowhere else.
TEST_F(PhysicsQuery, PerFrameMoverIsFoundWhereItIsEveryFrame) {
    // A component declared locally; its Update moves the object once per frame, so the collider
    // changes place from inside the frame and not from the test.
    struct Slide : engine::Component {
        void Update() override { transform().Translate({0.37f, 0.11f}); }
    };
    auto* c = Circle("ghost", {0, 0}, 0.25f);
    c->gameObject().AddComponent<Slide>();
    // Stays clear of the overlap probes: after 120 frames the circle is near x = 44.4, while the
    // wall's left face is at 49.5. Late casts do reach that far, but must report the nearer
    // circle.
    Box("wall", {50, 0}, {1, 100});
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        Vec2 p = c->transform().position().xy();
        // Two radii of 0.25 meet up to a distance of 0.5, so a probe 0.4 ahead finds the circle
        // and one 0.6 behind does not. A place lagging even one frame's 0.37 behind would fail the
        // first check.
        EXPECT_EQ(Physics2D::OverlapCircle(p + Vec2{0.4f, 0}, 0.25f), c) << "frame " << i;
        EXPECT_EQ(Physics2D::OverlapCircle(p - Vec2{0.6f, 0}, 0.25f), nullptr) << "frame " << i;
        engine::RaycastHit2D h = Physics2D::BoxCast(p - Vec2{2, 0}, {0.5f, 0.5f}, 0, {1, 0}, 10);
        ASSERT_TRUE(h) << "frame " << i;
        EXPECT_EQ(h.collider.Get(), c);
        EXPECT_NEAR(h.distance, 2 - 0.25f - 0.25f, 1e-4f);
    }
}

// ---- order --------------------------------------------------------------------------------------

TEST_F(PhysicsQuery, ResultsFollowColliderCreationOrderNotObjectOrTreeOrder) {
    // Objects made in one order, colliders added in another.
    engine::GameObject* c = Make("c");
    engine::GameObject* b = Make("b");
    engine::GameObject* a = Make("a");
    // Colliders are added in the order a, b, c, the reverse of the order their objects were made
    // in.
    for (engine::GameObject* go : {a, b, c})
        go->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (std::vector<std::string>{"a", "b", "c"}));
    // Leaving and re-entering the world, and moving far (the tree re-inserts the proxy), keep the
    // place of "a".
    a->GetComponent<BoxCollider2D>()->SetEnabled(false);
    a->GetComponent<BoxCollider2D>()->SetEnabled(true);
    a->transform().SetPosition(Vec3{100, 100});
    a->transform().SetPosition(Vec3{0, 0});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f)->gameObject().name(), "a");
    // The query box's left face is at 0.5, where the right faces of all three colliders are:
    // touching counts, and the order holds for this query too.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.75f, 0}, {0.5f, 0.5f}, 0)),
              (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PhysicsQuery, CastTakesTheNearestHitAndTiesGoToTheEarlierCollider) {
    // Created first yet farthest away, so a result that merely followed creation order would be
    // wrong.
    Box("far", {6, 0}, {1, 1});
    Box("tieFirst", {3, 0.4f}, {1, 1});
    Box("tieSecond", {3, -0.4f}, {1, 1});
    Circle("post", {-3, 3}, 0.5f);
    engine::RaycastHit2D h = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->gameObject().name(), "tieFirst");
    // Both tied boxes have their left face at 2.5 and the mover's right face starts at 0.5. The
    // distance is 2 for each, and 2 / 10 gives the fraction.
    EXPECT_EQ(h.distance, 2);
    EXPECT_EQ(h.fraction, 0.2f);
    std::vector<std::string> all;
    // The full list is sorted by distance, with creation order deciding between equals; "far"
    // comes last, at 5.
    for (const engine::RaycastHit2D& r : Physics2D::BoxCastAll({0, 0}, {1, 1}, 0, {1, 0}, 10))
        all.push_back(r.collider->gameObject().name());
    EXPECT_EQ(all, (std::vector<std::string>{"tieFirst", "tieSecond", "far"}));
    // The mover's top starts at 0.5 and the post's lowest point is at 2.5, hence 2. The normal
    // points down, back at the mover.
    engine::RaycastHit2D up = Physics2D::BoxCast({-3, 0}, {1, 1}, 0, {0, 1}, 10);
    ASSERT_TRUE(up);
    EXPECT_EQ(up.collider->gameObject().name(), "post");
    EXPECT_EQ(up.distance, 2);
    EXPECT_EQ(up.normal, (Vec2{0, -1}));
}

TEST_F(PhysicsQuery, UnboundedCastReachesAnyDistance) {
    Box("faraway", {5000, 0}, {1, 1});
    // No distance is passed, so the cast has no end.
    engine::RaycastHit2D h = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0});
    ASSERT_TRUE(h);
    // From the mover's right face at 0.5 to the box's left face at 4999.5. These values are exact
    // in floats even this far out.
    EXPECT_EQ(h.distance, 4999);
    // A share of an endless length is reported as 0, so for such casts the distance is the value
    // to use.
    EXPECT_EQ(h.fraction, 0);
}

} // namespace
