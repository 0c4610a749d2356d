/*
 * Checks how a rigidbody turns velocity into movement: by fixed steps, after the game's own
 * FixedUpdate code, and visibly to physics queries. Every test uses the fixture's step of 0.02 s
 * and drives time with Frames(count, seconds), so expected positions are velocity times 0.02 times
 * the number of steps. The last test also requires a body at rest to leave the world epoch alone.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "support/PhysicsFixture.hpp"

namespace {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;

class Rigidbody : public test::PhysicsFixture {
protected:
    Rigidbody() {
        engine.context().Time().fixedDeltaTime = 0.02f;
        Frames(1, 0); // let the first frame pass before any test counts steps
    }
    // Sets the fields inside the AddComponentWith callback, so type, simulation flag and velocity
    // are handed over together with the new component.
    Rigidbody2D* Body(Vec2 velocity, RigidbodyType2D type = RigidbodyType2D::Dynamic, bool simulated = true) {
        return Make("body")->AddComponentWith<Rigidbody2D>([&](Rigidbody2D& rb) {
            rb.velocity = velocity;
            rb.bodyType = type;
            rb.simulated = simulated;
        });
    }
};

struct BodyCase {
    const char* name;
    RigidbodyType2D type;
    bool simulated;
    bool moves;
};

// The two rows that must not move still get a velocity, so they show it being ignored rather than
// missing.
const BodyCase kBodyCases[] = {
    {"dynamic", RigidbodyType2D::Dynamic, true, true},
    {"kinematic", RigidbodyType2D::Kinematic, true, true},
    {"static", RigidbodyType2D::Static, true, false},
    {"not simulated", RigidbodyType2D::Dynamic, false, false},
};

void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

class BodyTypes : public Rigidbody, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyTypes, MovesByVelocityTimesTheFixedStepOncePerStep) {
    Rigidbody2D* rb = Body({3, -1}, GetParam().type, GetParam().simulated);
    Frames(10, 0.02); // ten fixed steps
    Vec2 p = rb->position();
    if (GetParam().moves) {
        // 3 * 0.02 * 10 = 0.6, and for y -1 * 0.02 * 10 = -0.2. The tolerance allows for rounding
        // across ten additions.
        EXPECT_NEAR(p.x, 0.6f, 1e-5f);
        EXPECT_NEAR(p.y, -0.2f, 1e-5f);
    } else {
        // Compared exactly: a body that does not move must not pick up even a rounding error.
        EXPECT_EQ(p, (Vec2{0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BodyTypes, ::testing::ValuesIn(kBodyCases), test::CaseName());

TEST_F(Rigidbody, StepsFollowScaledTimeAndStopAtTimeScaleZero) {
    Rigidbody2D* rb = Body({1, 0});
    Frames(4, 0.05); // 0.2 s: ten steps of 0.02 s, whatever the frame length
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-5f);
    engine::Time::SetTimeScale(0);
    // 2.5 s of frames pass here, so a single step slipping through would shift the body by 0.02
    // and fail the check.
    Frames(50, 0.05);
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-5f) << "no fixed steps while paused";
    engine::Time::SetTimeScale(0.5f);
    Frames(4, 0.05); // 0.1 s of scaled time: five steps
    // Five steps at velocity 1 add 0.1 to the 0.2 already covered.
    EXPECT_NEAR(rb->position().x, 0.3f, 1e-5f);
}

// A velocity set in another component's FixedUpdate moves the body in that same step, whichever
// component was created first.
TEST_F(Rigidbody, IntegratesAfterTheGamesFixedUpdates) {
    struct Driver : engine::Component {
        void FixedUpdate() override { gameObject().GetComponent<Rigidbody2D>()->velocity = {0, 5}; }
    };
    engine::GameObject* go = Make("walker");
    // The body is added before the driver, the harder order: if it moved in creation order, it
    // would use its zero velocity and stay at y = 0 for this step.
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<Driver>();
    Frames(1, 0.02);
    // One step at the new velocity: 5 * 0.02 = 0.1.
    EXPECT_NEAR(go->transform().position().y, 0.1f, 1e-6f);
}

TEST_F(Rigidbody, MovedBodyIsFoundAtItsNewPlaceAndARestingBodyLeavesTheWorldUntouched) {
    Rigidbody2D* rb = Body({10, 0});
    rb->gameObject().AddComponent<engine::BoxCollider2D>();
    Frames(5, 0.02); // 1 unit
    EXPECT_EQ(engine::Physics2D::OverlapPoint({1, 0}),
              rb->gameObject().GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(engine::Physics2D::OverlapPoint({-0.6f, 0}), nullptr);
    rb->velocity = {};
    // Read after the velocity is cleared, so the five frames that follow are the only thing that
    // could move the epoch.
    uint64_t epoch = engine.context().WorldEpoch();
    Frames(5, 0.02);
    EXPECT_EQ(engine.context().WorldEpoch(), epoch) << "a body at rest writes no transform";
}

} // namespace
