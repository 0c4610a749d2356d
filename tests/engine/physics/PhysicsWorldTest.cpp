/*
 * Checks three promises of the physics world: its change stamps move when a collider really
 * changes, its iteration follows creation order, and its queries agree with exact geometry. The
 * stamp and between-casts tests are tables of small lambdas, each applied to one collider between
 * a reading before and a reading after. The random tests build many colliders, change them, and
 * pass them to ExpectExact, which works out each answer by brute force over the whole list. That
 * list must be in creation order, because the overlap results are compared element by element.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "support/PhysicsFixture.hpp"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::LayerMask;
using engine::Physics2D;
using engine::PhysicsWorld;
using engine::Vec2;
using engine::Vec3;

// ---- change stamps ------------------------------------------------------------------------------

struct ChangeCase {
    const char* name;
    std::function<void(BoxCollider2D&)> change;
    bool changes; // false: the write leaves the world shape, tag and layer as they were
};

// Each row runs on a 1 x 1 box at the origin, on layer 0 with tag "Untagged", under an object
// named "parent". The rows that expect no change rely on those starting values: writing "Untagged"
// again is a repeat only because the box was built with it.
const ChangeCase kChangeCases[] = {
    {"moved",
     [](BoxCollider2D& c) {
         c.transform().SetPosition(Vec3{0.5f, 0});
     },
     true},
    {"parent moved",
     [](BoxCollider2D& c) {
         c.transform().parent()->SetPosition(Vec3{0, 1});
     },
     true},
    {"resized",
     [](BoxCollider2D& c) {
         c.SetSize({2, 1});
     },
     true},
    {"offset",
     [](BoxCollider2D& c) {
         c.SetOffset({0, 1});
     },
     true},
    {"scaled",
     [](BoxCollider2D& c) {
         c.transform().SetLocalScale({1, 3, 1});
     },
     true},
    {"parent scaled",
     [](BoxCollider2D& c) {
         c.transform().parent()->SetLocalScale({2, 1, 1});
     },
     true},
    {"tag", [](BoxCollider2D& c) { c.gameObject().SetTag("Wall"); }, true},
    {"layer", [](BoxCollider2D& c) { c.gameObject().SetLayer(5); }, true},
    {"re-entered the world",
     [](BoxCollider2D& c) {
         // The collider ends up with the same shape, tag and layer, yet the row expects a newer
         // stamp: leaving and coming back counts as a change in itself.
         c.SetEnabled(false);
         c.SetEnabled(true);
     },
     true},
    {"same position written again",
     [](BoxCollider2D& c) { c.transform().SetPosition(c.transform().position()); }, false},
    {"same tag written again", [](BoxCollider2D& c) { c.gameObject().SetTag("Untagged"); }, false},
    {"rotated (shapes do not rotate)", [](BoxCollider2D& c) { c.transform().SetRotationZ(45); }, false},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name for a
// failing parameter, instead of a dump of its bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class Stamps : public test::PhysicsFixture, public ::testing::WithParamInterface<ChangeCase> {};

// Reads the stamps, applies one row's change to `a`, then reads them again. `b` is the control:
// its stamp has to stay put in every row, so a change may not be charged to colliders it did not
// touch.
TEST_P(Stamps, OnlyRealChangesMoveTheColliderAndWorldStamps) {
    PhysicsWorld& world = PhysicsWorld::Current();
    // The parent is needed by the rows that call parent() and write through the result.
    auto* a = Box("a", {0, 0}, {1, 1}, 0, "Untagged", &Make("parent")->transform());
    auto* b = Box("b", {5, 0}, {1, 1});
    uint64_t worldBefore = world.CollidersChangedStamp();
    uint64_t aBefore = a->ChangeStamp(), bBefore = b->ChangeStamp();
    GetParam().change(*a);
    Make("scenery")->transform().SetPosition(Vec3{3, 3}); // moves the epoch, not a collider
    // Read once, after both the row's change and the scenery move, so the rows without a change
    // also prove that moving an object with no collider leaves the world stamp alone.
    uint64_t worldAfter = world.CollidersChangedStamp();
    EXPECT_EQ(b->ChangeStamp(), bBefore);
    if (GetParam().changes) {
        EXPECT_GT(a->ChangeStamp(), aBefore);
        EXPECT_GT(worldAfter, worldBefore);
        EXPECT_EQ(a->ChangeStamp(), worldAfter) << "the world stamp is the newest collider stamp";
    } else {
        EXPECT_EQ(a->ChangeStamp(), aBefore);
        EXPECT_EQ(worldAfter, worldBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Stamps, ::testing::ValuesIn(kChangeCases), test::CaseName());

class World : public test::PhysicsFixture {
protected:
    // One circle overlap at `p` of radius `r` and one cast of a `size` box from `p` give what the
    // exact geometry gives over every collider of `all` that is enabled and active.
    static void ExpectExact(const std::vector<Collider2D*>& all, LayerMask mask, Vec2 p, float r, Vec2 size,
                            Vec2 dir, float dist) {
        // The reference has its own test for being in the world, built from the enabled flag and
        // the active state up the hierarchy, so it does not lean on IsInWorld().
        auto found = [](Collider2D* c) { return c->enabled() && c->gameObject().activeInHierarchy(); };
        // Filled in the order of `all`, and the vectors are compared whole, so a right set of
        // colliders in the wrong order fails too.
        std::vector<Collider2D*> expected;
        for (Collider2D* c : all)
            if (found(c) && mask.Contains(c->layer()) &&
                engine::ShapesOverlap(engine::Shape2D::Circle(p, r), c->WorldShape()))
                expected.push_back(c);
        EXPECT_EQ(Physics2D::OverlapCircleAll(p, r, mask), expected);
        // BoxShape takes half extents while BoxCast takes the full size: a size of {0.6, 0.6}
        // becomes {0.3, 0.3} here.
        engine::BoxShape box{p, {size.x / 2, size.y / 2}};
        Collider2D* nearest = nullptr;
        float nearestDistance = 0;
        for (Collider2D* c : all) {
            if (!found(c) || !mask.Contains(c->layer())) continue;
            auto h = engine::SweepBoxAgainstShape(box, dir, dist, c->WorldShape());
            // The strict comparison keeps the earlier collider when two are hit at the same
            // distance, so BoxCast has to settle ties by creation order as well.
            if (h && (!nearest || h->distance < nearestDistance)) {
                nearest = c;
                nearestDistance = h->distance;
            }
        }
        engine::RaycastHit2D hit = Physics2D::BoxCast(p, size, 0, dir, dist, mask);
        // With nothing in the way `nearest` is still null, and the cast must then report no
        // collider.
        EXPECT_EQ(hit.collider.Get(), nearest);
        // Distances are compared only when both sides name the same collider; otherwise the check
        // above has already failed and a second message would add nothing.
        if (nearest && hit.collider.Get() == nearest) {
            EXPECT_FLOAT_EQ(hit.distance, nearestDistance);
        }
    }
    // Returns the names in the order the world hands out its colliders, so a test can compare
    // membership and order in one step.
    std::vector<std::string> Visit() {
        std::vector<std::string> names;
        PhysicsWorld::Current().ForEachCollider(
            [&](Collider2D& c) { names.push_back(c.gameObject().name()); });
        return names;
    }
};

// Follows the visiting order while one collider leaves and returns and another is destroyed.
TEST_F(World, ForEachColliderVisitsTheWorldInCreationOrderAndLeavingIsAChange) {
    PhysicsWorld& world = PhysicsWorld::Current();
    Box("a", {0, 0}, {1, 1});
    auto* b = Box("b", {0, 0}, {1, 1});
    auto* c = Box("c", {0, 0}, {1, 1});
    EXPECT_EQ(Visit(), (std::vector<std::string>{"a", "b", "c"}));
    uint64_t before = world.CollidersChangedStamp();
    b->gameObject().SetActive(false);
    EXPECT_EQ(Visit(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(b->IsInWorld());
    EXPECT_GT(world.CollidersChangedStamp(), before);
    // Taken while `b` is out of the world, so the later check shows that returning gives it a
    // newer stamp than its leaving gave the world.
    uint64_t hidden = world.CollidersChangedStamp();
    b->gameObject().SetActive(true);
    // `b` comes back between "a" and "c" rather than at the end: its place comes from when it was
    // created, not from when it last entered.
    EXPECT_EQ(Visit(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_GT(b->ChangeStamp(), hidden);
    engine::Destroy(&c->gameObject());
    // One frame runs between Destroy and the checks, so they require `c` to be gone after that
    // frame and say nothing about the moment of the call.
    Frames(1);
    EXPECT_EQ(Visit(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(world.ColliderCount(), 2u);
}

// ---- a change between two queries is seen by the second -------------------------------------------

// A box on the cast's line (centre x = 5, under "parent" under "grand" at the origin) is changed
// between two casts with no frame between them; `x` is where its centre stands then.
struct BetweenCastsCase {
    const char* name;
    std::function<void(BoxCollider2D&)> change;
    // Also fixes the expected hit distance. The cast box and the target are both 1 wide, so the
    // gap from a start at 0 is x - 0.5 - 0.5, which is 2 for x = 3.
    float x;
};

// Every row brings the box from 5 to 3 by a different route, so a wrong distance points at the
// route. A distance of 4 in the second cast would mean the old place was still in use.
const BetweenCastsCase kBetweenCastsCases[] = {
    {"moved",
     [](BoxCollider2D& c) {
         c.transform().SetPosition(Vec3{3, 0});
     },
     3},
    {"moved, read, moved again",
     [](BoxCollider2D& c) {
         c.transform().SetPosition(Vec3{4, 0});
         (void)c.transform().position(); // fresh again without a query
         // The read in between may refresh the transform, so this second write has to be noticed
         // although no query has seen the first one.
         c.transform().SetPosition(Vec3{3, 0});
     },
     3},
    {"grandparent moved",
     [](BoxCollider2D& c) {
         // root() is "grand", two levels above the box: 5 - 2 = 3 without any write to the box's
         // own transform.
         c.transform().root()->Translate(Vec3{-2, 0});
     },
     3},
    {"parent moved after the grandparent",
     [](BoxCollider2D& c) {
         c.transform().root()->Translate(Vec3{-1, 0});
         // Both ancestors contribute: 5 - 1 - 1 = 3. Losing either move would leave the box at 4.
         c.transform().parent()->Translate(Vec3{-1, 0});
     },
     3},
    {"re-parented keeping its local place",
     [](BoxCollider2D& c) {
         engine::Transform* other = &c.gameObject().scene().CreateGameObject("other")->transform();
         other->SetPosition(Vec3{-2, 0});
         // With false the local position stays 5, and the new parent stands at -2, so the world
         // position becomes 5 - 2 = 3.
         c.transform().SetParent(other, false);
     },
     3},
    {"second collider of the object, after the first left",
     [](BoxCollider2D& c) {
         // The replacement has the same size as the first collider and sits on the same object, so
         // the expected distance holds although a different collider is hit.
         c.gameObject().AddComponentWith<BoxCollider2D>([](BoxCollider2D& b) { b.SetSize({1, 1}); });
         c.SetEnabled(false);
         c.transform().SetPosition(Vec3{3, 0});
     },
     3},
    {"offset changed after a move",
     [](BoxCollider2D& c) {
         c.transform().SetPosition(Vec3{4, 0});
         // The centre is position plus offset: 4 - 1 = 3. Seeing only the move would give 4, only
         // the offset 4 as well.
         c.SetOffset({-1, 0});
     },
     3},
};

void PrintTo(const BetweenCastsCase& c, std::ostream* os) {
    *os << c.name;
}

class BetweenCasts : public test::PhysicsFixture, public ::testing::WithParamInterface<BetweenCastsCase> {};

// Casts, changes the box, and casts again at once. The first cast matters: it gives the world a
// chance to store the old place, which the second must not use.
TEST_P(BetweenCasts, TheSecondCastSeesTheColliderWhereItIsNow) {
    engine::Transform& grand = Make("grand")->transform();
    engine::Transform& parent = Make("parent", &grand)->transform();
    BoxCollider2D* box = Box("box", {5, 0}, {1, 1}, 0, "Untagged", &parent);
    Box("far", {9, 0}, {1, 1}); // the next hit behind it, unchanged
    engine::RaycastHit2D first = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20);
    ASSERT_EQ(first.collider.Get(), box);
    EXPECT_FLOAT_EQ(first.distance, 4);
    GetParam().change(*box);
    engine::RaycastHit2D second = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20);
    ASSERT_TRUE(second.collider);
    // Compared by object name and not by pointer, because in one row the collider hit is a second
    // one on the same object.
    EXPECT_EQ(second.collider.Get()->gameObject().name(), "box");
    EXPECT_FLOAT_EQ(second.distance, GetParam().x - 1);
    // Nothing else is left over from the change: a cast from beyond it finds only "far".
    engine::RaycastHit2D beyond = Physics2D::BoxCast({GetParam().x + 1.5f, 0}, {1, 1}, 0, {1, 0}, 20);
    // For x = 3 this cast starts at 4.5 and covers 4 to 5. The box now ends at 3.5, but its old
    // place began at 4.5, so anything left there would be hit before "far".
    ASSERT_TRUE(beyond.collider);
    EXPECT_EQ(beyond.collider.Get()->gameObject().name(), "far");
}

INSTANTIATE_TEST_SUITE_P(Table, BetweenCasts, ::testing::ValuesIn(kBetweenCastsCases), test::CaseName());

// ---- the broad phase never changes an answer ------------------------------------------------------

// Random scenes of boxes and circles on a quarter-unit lattice (so exact contacts are common), moved,
// resized, re-layered, disabled and deactivated between rounds of queries. Every query must give
// what the exact geometry gives over every collider that is enabled and active, in creation order.
TEST_F(World, QueriesAgreeWithExhaustiveGeometryThroughRandomChanges) {
    // The fixed seed makes a failing round and query come up again on the next run.
    engine::Random rng(20240611);
    // Range leaves out its upper end for integers, hence the + 1: lattice(0, 3) draws 0 to 12 and
    // gives 0, 0.25 and so on up to 3. Quarters are exact in a float, so touching edges really
    // touch.
    auto lattice = [&](int lo, int hi) { return rng.Range(lo * 4, hi * 4 + 1) / 4.0f; };
    std::vector<engine::GameObject*> parents;
    for (int i = 0; i < 8; ++i) {
        parents.push_back(Make("parent" + std::to_string(i)));
        parents.back()->transform().SetPosition(Vec3{lattice(-10, 10), lattice(-10, 10)});
    }
    std::vector<Collider2D*> all; // creation order
    for (int i = 0; i < 160; ++i) {
        // About half of the colliders hang under one of the parents, so moving a parent shifts
        // several of them at once.
        engine::Transform* parent = rng.Chance(0.5) ? &parents[rng.Range(0, 8)]->transform() : nullptr;
        Vec2 at{lattice(-20, 20), lattice(-20, 20)};
        int layer = rng.Range(0, 4);
        if (rng.Chance(0.6))
            all.push_back(
                Box("c" + std::to_string(i), at, {lattice(0, 3), lattice(0, 3)}, layer, "Untagged", parent));
        else
            all.push_back(Circle("c" + std::to_string(i), at, lattice(0, 2), layer, "Untagged", parent));
    }
    for (int round = 0; round < 40; ++round) {
        // Changes pile up before the queries, and one collider can be picked repeatedly, for
        // example moved and then disabled.
        for (int k = 0; k < 25; ++k) {
            Collider2D* c = all[rng.Range(0, static_cast<int>(all.size()))];
            switch (rng.Range(0, 6)) {
            case 0:
                c->transform().SetPosition(Vec3{lattice(-20, 20), lattice(-20, 20)});
                break;
            case 1:
                // Does not touch `c` itself; it moves whatever colliders hang under the chosen
                // parent, possibly none.
                parents[rng.Range(0, 8)]->transform().Translate({lattice(-3, 3), lattice(-3, 3)});
                break;
            case 2:
                c->SetEnabled(!c->enabled());
                break;
            case 3:
                // Toggles the object while case 2 toggles the component. A collider can be off in
                // both ways, and it has to stay out until both are undone.
                c->gameObject().SetActive(!c->gameObject().activeSelf());
                break;
            case 4:
                c->gameObject().SetLayer(rng.Range(0, 4));
                break;
            case 5:
                // The list holds only boxes and circles, which is what makes the static_cast in
                // the other branch valid. A third collider type would need its own branch. Sizes
                // and radii of zero are drawn too.
                if (auto* b = dynamic_cast<BoxCollider2D*>(c))
                    b->SetSize({lattice(0, 4), lattice(0, 4)});
                else
                    static_cast<engine::CircleCollider2D*>(c)->SetRadius(lattice(0, 2));
                break;
            }
        }
        // Only rounds 4, 9, 14 and so on run a frame; in the others the queries follow the changes
        // directly, so nothing may depend on a frame to bring the world up to date.
        if (round % 5 == 4) Frames(1);
        for (int q = 0; q < 40; ++q) {
            LayerMask mask =
                rng.Chance(0.3) ? LayerMask::All() : LayerMask(static_cast<uint32_t>(rng.Range(1, 16)));
            // Reaches 2 units past the area colliders are placed in, so some queries begin outside
            // it.
            Vec2 p{lattice(-22, 22), lattice(-22, 22)};
            float r = lattice(0, 3);
            Vec2 size{lattice(0, 2), lattice(0, 2)};
            // Mostly axis-aligned or diagonal directions, including {0, 0}; the rest are
            // arbitrary. None is normalised here, and both sides of the comparison receive the
            // same vector.
            Vec2 dir = rng.Chance(0.7)
                           ? Vec2{static_cast<float>(rng.Range(-1, 2)), static_cast<float>(rng.Range(-1, 2))}
                           : Vec2{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
            float dist = lattice(0, 15);
            ExpectExact(all, mask, p, r, size, dir, dist);
            // ExpectExact records failures without stopping the test, so this ends it at the first
            // wrong query instead of printing every one after it.
            ASSERT_FALSE(HasFailure()) << "round " << round << " query " << q;
        }
    }
}

// A walker's small steps keep its queries inside the neighbourhood of an earlier tree walk, while
// colliders around it move in and out, change layer, leave and re-enter the world, and new ones
// appear in its way: every query must still see all of them as the exact geometry does.
TEST_F(World, AWalkersQueriesSeeEveryChangeAroundIt) {
    engine::Random rng(7);
    std::vector<Collider2D*> all;
    // Appending right after creation keeps `all` in creation order, which ExpectExact needs.
    auto add = [&](Vec2 at) {
        all.push_back(Box("c" + std::to_string(all.size()), at,
                          {rng.Range(0.2f, 1.5f), rng.Range(0.2f, 1.5f)}, rng.Range(0, 3)));
    };
    for (int i = 0; i < 60; ++i)
        add({rng.Range(-6.0f, 6.0f), rng.Range(-6.0f, 6.0f)});
    Vec2 walker{0, 0};
    for (int step = 0; step < 400; ++step) {
        // Drifts right by 0.05 a step and zigzags: y climbs by 0.03 for 100 steps to about 3, then
        // falls back to 0 over the next 100.
        walker = walker + Vec2{0.05f, step % 200 < 100 ? 0.03f : -0.03f};
        Vec2 nearby{walker.x + rng.Range(-1.0f, 1.0f), walker.y + rng.Range(-1.0f, 1.0f)};
        Collider2D* c = all[rng.Range(0, static_cast<int>(all.size()))];
        switch (rng.Range(0, 6)) {
        case 0:
            // Puts the collider within one unit of the walker on each axis, often straight into
            // its queries.
            c->transform().SetPosition(nearby);
            break; // into the walker's way
        case 1:
            c->transform().SetPosition(Vec3{rng.Range(-9.0f, 9.0f), rng.Range(-9.0f, 9.0f)});
            break;
        case 2:
            // Moves of at most 0.1 per axis, small enough to be overlooked if only large shifts
            // were noticed.
            c->transform().Translate(Vec3{rng.Range(-0.1f, 0.1f), rng.Range(-0.1f, 0.1f)});
            break;
        case 3:
            c->gameObject().SetLayer(rng.Range(0, 3));
            break;
        case 4:
            c->SetEnabled(!c->enabled());
            break;
        case 5:
            // Grows the scene from 60 to at most 90 colliders; after that this case changes
            // nothing.
            if (all.size() < 90) add(nearby);
            break;
        }
        // Colliders use layers 0 to 2, and each mask leaves one of them out, so a layer change can
        // make a collider appear or vanish for the walker.
        const LayerMask mask(rng.Chance(0.5) ? 0b011u : 0b101u);
        for (Vec2 dir : {Vec2{0, 1}, Vec2{1, 0}}) {
            ExpectExact(all, mask, walker, 0.4f, {0.6f, 0.6f}, dir, 0.05f);
            ASSERT_FALSE(HasFailure()) << "step " << step;
        }
    }
}

} // namespace
