/*
 * Checks the overlap, penetration and sweep functions on bare shapes, with no scene or engine
 * behind them. Two tables of hand-worked cases feed the parameterized tests; a walking mover and a
 * run of random sweeps then test the same functions in combination. The three kinds of answer
 * differ at contact: overlap counts touching, penetration does not, and a sweep reports a touched
 * target only when the motion goes into it. The random test relies on that, since it judges sweeps
 * by the other two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

#include "engine/core/Random.hpp"
#include "engine/physics/Geometry.hpp"
#include "support/PhysicsFixture.hpp"

namespace {

using engine::BoxShape;
using engine::CircleShape;
using engine::Shape2D;
using engine::Vec2;

// The next representable float up, so Above(1) is about 1.00000012. A row built with it misses by
// the smallest step a float can express, which a tolerance hidden in the tested function would
// swallow.
float Above(float v) {
    return std::nextafter(v, HUGE_VALF);
}
// The mirror of the helper above: Below(1) is about 0.99999994.
float Below(float v) {
    return std::nextafter(v, -HUGE_VALF);
}

// ---- overlap ------------------------------------------------------------------------------------

struct OverlapCase {
    const char* name;
    Shape2D a, b;
    // Shapes are closed, so sharing just an edge or a corner point counts as true.
    bool overlap;
    // True only when the interiors meet. It stays empty for circle pairs, and the test then stops
    // after the overlap checks.
    std::optional<bool> penetrate; // box-box and box-circle only
};

// Spans -0.5 to 0.5 on both axes, while kBox2 spans -1 to 1; the arguments are half extents.
const Shape2D kUnitBox = Shape2D::Box({0, 0}, {0.5f, 0.5f});
const Shape2D kBox2 = Shape2D::Box({0, 0}, {1, 1});

// Rows come in groups around one contact: touching, a hair inside, a hair apart. The row about a
// corner's bounds needs a true distance test: from (1.5, 1.5) to the corner (1, 1) is about 0.707,
// more than the radius 0.7, although the circle's bounding square starts at 0.8 and does overlap
// the box.
const OverlapCase kOverlapCases[] = {
    {"box-box sharing an edge", kUnitBox, Shape2D::Box({1, 0}, {0.5f, 0.5f}), true, false},
    {"box-box sharing a corner", kUnitBox, Shape2D::Box({1, 1}, {0.5f, 0.5f}), true, false},
    {"box-box a hair inside", kUnitBox, Shape2D::Box({Below(1), 0}, {0.5f, 0.5f}), true, true},
    {"box-box a hair apart", kUnitBox, Shape2D::Box({Above(1), 0}, {0.5f, 0.5f}), false, false},
    {"box-box apart in y only", kUnitBox, Shape2D::Box({0.25f, Above(1)}, {0.5f, 0.5f}), false, false},
    {"box inside box", kBox2, kUnitBox, true, true},
    {"zero-size box on an edge", kUnitBox, Shape2D::Box({0.5f, 0.2f}, {0, 0}), true, false},
    {"circle touching a box side", kBox2, Shape2D::Circle({1.5f, 0}, 0.5f), true, false},
    {"circle a hair into a box side", kBox2, Shape2D::Circle({Below(1.5f), 0}, 0.5f), true, true},
    {"circle a hair off a box side", kBox2, Shape2D::Circle({Above(1.5f), 0}, 0.5f), false, false},
    // Corner (1, 1) to centre (1.75, 2): a 0.75-1-1.25 right triangle, exact in floats.
    {"circle touching a box corner", kBox2, Shape2D::Circle({1.75f, 2}, 1.25f), true, false},
    {"circle a hair short of a box corner", kBox2, Shape2D::Circle({1.75f, 2}, Below(1.25f)), false, false},
    {"circle within reach of a corner's bounds only", kBox2, Shape2D::Circle({1.5f, 1.5f}, 0.7f), false,
     false},
    {"circle around a box", kUnitBox, Shape2D::Circle({0, 0}, 3), true, true},
    {"point on a box edge", kUnitBox, Shape2D::Circle({0.5f, 0.1f}, 0), true, false},
    {"negative radius is no shape", kUnitBox, Shape2D::Circle({0, 0}, -1), false, false},
    // 3-4-5 centres: the radii just meet.
    {"circles touching", Shape2D::Circle({0, 0}, 2), Shape2D::Circle({3, 4}, 3), true, std::nullopt},
    {"circles a hair apart", Shape2D::Circle({0, 0}, 2), Shape2D::Circle({3, 4}, Below(3)), false,
     std::nullopt},
    {"circle inside circle", Shape2D::Circle({0, 0}, 2), Shape2D::Circle({0.5f, 0}, 0.25f), true,
     std::nullopt},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct. It has to stay in the namespace of the struct.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, MatchesTheClosedShapesBothWaysRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(engine::ShapesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(engine::ShapesOverlap(c.b, c.a), c.overlap);
    // Tests whether a value is present, not what it is: a row expecting false still goes on to the
    // penetration check.
    if (!c.penetrate) return;
    // The circle function takes the box first, so the box is picked out whichever side of the row
    // it stands on. Comparing addresses then gives the other shape, even when both are boxes.
    const Shape2D& box = c.a.kind == Shape2D::Kind::Box ? c.a : c.b;
    const Shape2D& other = &box == &c.a ? c.b : c.a;
    bool penetrates = other.kind == Shape2D::Kind::Box
                          ? engine::BoxesPenetrate(box.AsBox(), other.AsBox())
                          : engine::BoxPenetratesCircle(box.AsBox(), other.AsCircle());
    EXPECT_EQ(penetrates, *c.penetrate);
}

INSTANTIATE_TEST_SUITE_P(Table, Overlap, ::testing::ValuesIn(kOverlapCases), test::CaseName());

// ---- sweeps -------------------------------------------------------------------------------------

struct SweepCase {
    const char* name;
    BoxShape mover;
    Vec2 direction;
    // Measured in world units along the direction, not in multiples of its length: direction (8,
    // 0) over distance 1 still meets a wall 0.25 away at 0.25.
    float distance;
    Shape2D target;
    bool hit;
    float hitDistance = 0;
    // Points from the target back towards the mover. For a start inside, the rows expect the
    // reverse of the direction of travel, or zero when there is no direction.
    Vec2 normal{};
    // For a box target, the middle of the region shared at contact. The mover centred at 1.25
    // covers x from 0.75 to 1.75 and the wall begins at 1.5, so the point lies at 1.625.
    Vec2 point{};
    bool inside = false;
    // Needed where a diagonal direction or a circle met by a corner brings in square roots that
    // floats can't hold exactly.
    float tolerance = 0; // 0: the answer is exact
};

// A wall whose left face is at x = 1.5, and a unit mover resting against it at x = 1.
const Shape2D kWall = Shape2D::Box({2, 0}, {0.5f, 2});
// Its right face at 1.5 touches both the wall and the leftmost point of kPost, so one mover serves
// the resting rows of both.
const BoxShape kResting{{1, 0}, {0.5f, 0.5f}};
const Shape2D kPost = Shape2D::Circle({2, 0}, 0.5f);
const float kRoot2 = std::sqrt(2.0f);

const SweepCase kSweepCases[] = {
    {"resting, towards the wall", kResting, {1, 0}, 0.1f, kWall, true, 0, {-1, 0}, {1.5f, 0}},
    {"resting, towards the wall over no distance", kResting, {1, 0}, 0, kWall, true, 0, {-1, 0}, {1.5f, 0}},
    {"resting, away from the wall", kResting, {-1, 0}, 0.1f, kWall, false},
    {"resting, sliding up along the wall", kResting, {0, 1}, 5, kWall, false},
    {"resting, sliding down along the wall", kResting, {0, -1}, 5, kWall, false},
    {"resting, no direction", kResting, {0, 0}, 1, kWall, false},
    {"resting, diagonal into the wall",
     kResting,
     {1, 1},
     0.1f,
     kWall,
     true,
     0,
     {-1, 0},
     {1.5f, 0.0f},
     false,
     1e-6f},
    {"gap of 0.25, cast longer",
     {{0.75f, 0}, {0.5f, 0.5f}},
     {1, 0},
     0.5f,
     kWall,
     true,
     0.25f,
     {-1, 0},
     {1.5f, 0}},
    {"gap of 0.25, cast exactly that far",
     {{0.75f, 0}, {0.5f, 0.5f}},
     {1, 0},
     0.25f,
     kWall,
     true,
     0.25f,
     {-1, 0},
     {1.5f, 0}},
    {"gap of 0.25, cast a hair short", {{0.75f, 0}, {0.5f, 0.5f}}, {1, 0}, Below(0.25f), kWall, false},
    {"direction need not be unit length",
     {{0.75f, 0}, {0.5f, 0.5f}},
     {8, 0},
     1,
     kWall,
     true,
     0.25f,
     {-1, 0},
     {1.5f, 0}},
    {"diagonal approach",
     {{0, 0}, {0.5f, 0.5f}},
     {1, 1},
     2,
     kWall,
     true,
     kRoot2,
     {-1, 0},
     {1.5f, 1},
     false,
     1e-5f},
    {"passing above the wall", {{0, 3}, {0.5f, 0.5f}}, {1, 0}, 10, kWall, false},
    {"skimming the wall's top face", {{0, 2.5f}, {0.5f, 0.5f}}, {1, 0}, 10, kWall, false},
    {"corner to corner, moving into it",
     {{1, 2.5f}, {0.5f, 0.5f}},
     {1, -1},
     1,
     kWall,
     true,
     0,
     {-1, 0},
     {1.5f, 2},
     false,
     1e-6f},
    {"corner to corner, moving off it", {{1, 2.5f}, {0.5f, 0.5f}}, {1, 1}, 1, kWall, false},
    {"inside the wall, any direction",
     {{1.25f, 0}, {0.5f, 0.5f}},
     {-1, 0},
     1,
     kWall,
     true,
     0,
     {1, 0},
     {1.625f, 0},
     true},
    {"inside the wall, no direction",
     {{1.25f, 0}, {0.5f, 0.5f}},
     {0, 0},
     0,
     kWall,
     true,
     0,
     {0, 0},
     {1.625f, 0},
     true},
    {"negative distance counts as none", {{0.75f, 0}, {0.5f, 0.5f}}, {1, 0}, -1, kWall, false},
    {"resting against a post, towards it", kResting, {1, 0}, 0.1f, kPost, true, 0, {-1, 0}, {1.5f, 0}},
    {"resting against a post, away", kResting, {-1, 0}, 0.1f, kPost, false},
    {"resting against a post, sliding past", kResting, {0, 1}, 5, kPost, false},
    {"post ahead", {{0, 0}, {0.5f, 0.5f}}, {1, 0}, 2, kPost, true, 1, {-1, 0}, {1.5f, 0}},
    // The mover's lower right corner (x + 0.5, 0.3) meets the circle at (1.6, 0.3).
    {"post met by the mover's corner",
     {{0, 0.8f}, {0.5f, 0.5f}},
     {1, 0},
     2,
     kPost,
     true,
     1.1f,
     {-0.8f, 0.6f},
     {1.6f, 0.3f},
     false,
     1e-5f},
    {"skimming the post's top", {{0, 1}, {0.5f, 0.5f}}, {1, 0}, 10, kPost, false},
    {"inside the post", {{1.75f, 0}, {0.5f, 0.5f}}, {0, 1}, 1, kPost, true, 0, {0, -1}, {2, 0}, true},
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

class Sweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweep, FindsTheFirstEntryIntoTheTarget) {
    const SweepCase& c = GetParam();
    std::optional<engine::SweepHit> h =
        engine::SweepBoxAgainstShape(c.mover, c.direction, c.distance, c.target);
    // An assertion that ends the test, because the lines below read the result and a wrong miss
    // must not be mistaken for an expected one.
    ASSERT_EQ(h.has_value(), c.hit);
    if (!h) return;
    EXPECT_EQ(h->startedInside, c.inside);
    // Exact equality is deliberate here: these rows use values for which rounding is no excuse.
    if (c.tolerance == 0) {
        EXPECT_EQ(h->distance, c.hitDistance);
        EXPECT_EQ(h->normal, c.normal);
        EXPECT_EQ(h->point, c.point);
    } else {
        EXPECT_NEAR(h->distance, c.hitDistance, c.tolerance);
        EXPECT_NEAR(h->normal.x, c.normal.x, c.tolerance);
        EXPECT_NEAR(h->normal.y, c.normal.y, c.tolerance);
        EXPECT_NEAR(h->point.x, c.point.x, c.tolerance);
        EXPECT_NEAR(h->point.y, c.point.y, c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Sweep, ::testing::ValuesIn(kSweepCases), test::CaseName());

// A mover stepped towards a wall by the game's rule (move only when the cast over the step finds
// nothing) never ends up inside it, and can always step away again.
TEST(SweepWalk, StepsStopShortOfTheWallAndAlwaysLeaveIt) {
    // The gap at the start is 1. A step of 0.3 fits three times and leaves about 0.1; the smallest
    // step, 0.07, needs about 14 moves, so 100 tries are ample.
    for (float step : {0.3f, 0.07f, 0.5f, 0.125f}) {
        BoxShape m{{0, 0.1f}, {0.5f, 0.5f}};
        for (int i = 0; i < 100; ++i)
            if (!engine::SweepBoxAgainstShape(m, {1, 0}, step, kWall)) m.center.x += step;
        EXPECT_FALSE(engine::BoxesPenetrate(m, kWall.AsBox())) << "step " << step;
        // The bound includes equality: with step 0.5 the mover halts at a gap of exactly 0.5,
        // because a cast that just reaches the wall is already a hit.
        EXPECT_LE(1.5f - (m.center.x + 0.5f), step) << "stopped within one step of the wall";
        EXPECT_FALSE(engine::SweepBoxAgainstShape(m, {-1, 0}, step, kWall)) << "can walk away, step " << step;
        EXPECT_FALSE(engine::SweepBoxAgainstShape(m, {0, 1}, step, kWall))
            << "can slide along, step " << step;
    }
}

// Random sweeps judged by the overlap tests alone: a reported hit is a contact and nothing is
// penetrated before it; a miss never passes through the target. Half the values sit on a quarter-unit
// lattice so that exact contacts (touching, sliding along a face) come up often.
TEST(SweepOracle, HitsAreFirstContactsAndMissesNeverPassThrough) {
    // The fixed seed repeats the same cases on every run, so a reported case number can be
    // reproduced.
    engine::Random rng(7);
    // Rounds to quarters half of the time, for example 1.3 * 4 = 5.2, then 5, then 1.25. The
    // limits passed in are themselves multiples of a quarter, so rounding can't leave the range.
    auto value = [&](float lo, float hi) {
        return rng.Chance(0.5) ? std::round(rng.Range(lo, hi) * 4) / 4 : rng.Range(lo, hi);
    };
    // The step back before a hit (eps) is ten times the change in target size (slack), so the two
    // allowances don't cancel for a head-on approach.
    const float eps = 1e-3f, slack = 1e-4f;
    // Grows the target, or shrinks it for a negative amount, about a fixed centre. Sizes are
    // clamped at zero, since a shrunken tiny shape would otherwise get a negative extent.
    auto grown = [](const Shape2D& s, float by) {
        auto g = [by](float v) { return std::max(v + by, 0.0f); };
        return s.kind == Shape2D::Kind::Box ? Shape2D::Box(s.center, {g(s.halfExtents.x), g(s.halfExtents.y)})
                                            : Shape2D::Circle(s.center, g(s.radius));
    };
    auto penetrates = [](const BoxShape& b, const Shape2D& s) {
        return s.kind == Shape2D::Kind::Box ? engine::BoxesPenetrate(b, s.AsBox())
                                            : engine::BoxPenetratesCircle(b, s.AsCircle());
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 4000; ++i) {
        BoxShape mover{{value(-3, 3), value(-3, 3)}, {value(0, 1), value(0, 1)}};
        Shape2D target = rng.Chance(0.5)
                             ? Shape2D::Box({value(-3, 3), value(-3, 3)}, {value(0, 1.5f), value(0, 1.5f)})
                             : Shape2D::Circle({value(-3, 3), value(-3, 3)}, value(0, 1.5f));
        Vec2 dir = rng.Chance(0.4)
                       ? Vec2{static_cast<float>(rng.Range(-1, 2)), static_cast<float>(rng.Range(-1, 2))}
                       : Vec2{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
        float dist = value(0, 6);
        float len = dir.Length();
        // A zero vector can't be normalised; the sweep table covers that input instead.
        if (len == 0) continue;
        Vec2 unit = dir / len;
        // The mover after travelling t world units. It uses the unit vector because reported
        // distances don't scale with the length of dir.
        auto at = [&](float t) { return BoxShape{mover.center + unit * t, mover.halfExtents}; };
        auto h = engine::SweepBoxAgainstShape(mover, dir, dist, target);
        SCOPED_TRACE(testing::Message() << "case " << i);
        // A start inside has no first contact to look for, so only the flag is checked against the
        // penetration test.
        if (h && h->startedInside) {
            EXPECT_TRUE(penetrates(mover, target));
            continue;
        }
        EXPECT_FALSE(penetrates(mover, target));
        if (h) {
            ++hits;
            EXPECT_GE(h->distance, 0);
            EXPECT_LE(h->distance, dist);
            // Tested against a slightly grown target, as rounding may leave the mover a hair short
            // of touching.
            EXPECT_TRUE(engine::ShapesOverlap(Shape2D::Box(at(h->distance).center, mover.halfExtents),
                                              grown(target, slack)))
                << "the hit is a contact";
            // A hit nearer than eps is skipped, since stepping back would place the mover behind
            // its start.
            if (h->distance > eps) {
                // One sample is enough: the shapes are convex, so a mover that had penetrated
                // earlier and still touches at the hit would also penetrate just before it.
                EXPECT_FALSE(penetrates(at(h->distance - eps), grown(target, -slack)))
                    << "nothing before the hit";
            }
            EXPECT_NEAR(h->normal.Length(), 1, 1e-5f);
        } else {
            ++misses;
            // Samples 201 places, both ends included. The longest cast is 6, so neighbouring
            // samples are at most 0.03 apart.
            for (int k = 0; k <= 200; ++k)
                ASSERT_FALSE(penetrates(at(dist * k / 200), grown(target, -slack)))
                    << "passed through at step " << k;
        }
    }
    // Guards the test itself: if the generator gave almost only hits or only misses, the loop
    // would pass while checking little.
    EXPECT_GT(hits, 400);
    EXPECT_GT(misses, 400);
}

} // namespace
