#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/ai/KYRAIMove.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "support/PathFindingFixture.hpp"

namespace {

using engine::Vec3;

// A one-row corridor of six unit cells at the origin; the mover starts in cell 0 and the target
// stands in cell 5.
class AIMove : public test::PathFindingFixture {
protected:
    void SetUp() override {
        finder = AddFinder(6, 1);
        mover = Make("Mover")->AddComponentWith<KYRAIMove>([&](KYRAIMove& m) { m.finding = finder; });
        target = Make("Target");
        target->transform().SetPosition({5, 0, 0});
        Frames(1, kStep); // the frame step the walk's first move reads
    }
    float X() const { return mover->transform().position().x; }

    static constexpr double kStep = 0.02;
    KYRGridAStarFinding* finder = nullptr;
    KYRAIMove* mover = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(AIMove, WalksAtSpeedTimesTheScaledFrameStepAndStopsOnTheSecondToLastPoint) {
    mover->MoveToObject(&target->transform());
    ASSERT_EQ(mover->_paths.size(), 7u) << "[start, five cell centres, the target's position]";
    EXPECT_NEAR(X(), 0.12f, 1e-5f) << "the walk starts within the call: speed 6 for a 0.02 s step";
    Frames(1, kStep);
    EXPECT_NEAR(X(), 0.24f, 1e-5f);
    float last = X();
    for (int i = 0; i < 200; ++i) {
        Frames(1, kStep);
        EXPECT_LE(X() - last, 0.12f + 1e-5f);
        last = X();
    }
    EXPECT_EQ(mover->transform().position(), (Vec3{4, 0, 0})) << "the cell next to the target's, exactly";
}

TEST_F(AIMove, UnderAPositionedParentItStillGoesOnFromPointToPoint) {
    // Under a parent the world position read back after a move can miss the point in its last bit.
    engine::GameObject* parent = Make("Parent");
    mover->transform().SetParent(&parent->transform(), false);
    for (Vec3 offset : {Vec3{0.3f, 0.7f, 0}, Vec3{-1.37f, 0.11f, 0}, Vec3{2.9f, -0.33f, 0}}) {
        parent->transform().SetPosition(offset);
        mover->transform().SetPosition({0, 0, 0});
        mover->MoveToObject(&target->transform());
        Frames(120, kStep);
        const Vec3 at = mover->transform().position();
        EXPECT_NEAR(at.x, 4, 1e-4f) << "parent at " << offset.x << ", " << offset.y;
        EXPECT_NEAR(at.y, 0, 1e-4f);
        mover->StopAllRoutines();
    }
}

TEST_F(AIMove, APauseHoldsTheWalk) {
    engine::Time::SetTimeScale(0);
    Frames(1, kStep);
    mover->MoveToObject(&target->transform());
    Frames(30, kStep);
    EXPECT_EQ(X(), 0.0f);
    engine::Time::SetTimeScale(1);
    Frames(1, kStep);
    EXPECT_NEAR(X(), 0.12f, 1e-5f);
}

TEST_F(AIMove, SecondCallStartsASecondWalkAlongsideTheFirst) {
    // Both planned from the same spot while paused, so both walk the same path.
    engine::Time::SetTimeScale(0);
    Frames(1, kStep);
    mover->MoveToObject(&target->transform());
    mover->MoveToObject(&target->transform());
    engine::Time::SetTimeScale(1);
    Frames(1, kStep);
    EXPECT_NEAR(X(), 0.24f, 1e-5f) << "two walks, each moving the mover every frame";
}

TEST_F(AIMove, NoPathOrNoFinderMeansNoWalk) {
    target->transform().SetPosition({6, 0, 0}); // column 6 of a 6-column grid: outside
    mover->MoveToObject(&target->transform());
    EXPECT_TRUE(mover->_paths.empty());
    mover->finding = nullptr;
    mover->MoveToObject(&target->transform());
    mover->MoveToObject(nullptr);
    Frames(60, kStep);
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(AIMove, WaitsInFrontOfAnItemInTheWayUntilItIsGone) {
    KYRItemMono* door = AddItem({2, 0}, true);
    mover->MoveToObject(&target->transform());
    ASSERT_EQ(mover->_paths.size(), 7u) << "walls alone: through the item";
    Seconds(3, kStep);
    EXPECT_EQ(X(), 1.0f) << "held on the cell before the item";
    SetObstacle(*door, false);
    Seconds(1, kStep);
    EXPECT_EQ(X(), 1.0f) << "an item that no longer blocks the grid still stands on the point";
    door->gameObject().SetActive(false);
    Seconds(0.5, kStep);
    EXPECT_GT(X(), 1.0f) << "the next probe, at most 0.5 s later, finds the point clear";
    Seconds(2, kStep);
    EXPECT_EQ(X(), 4.0f);
}

TEST_F(AIMove, WallsOnTheNextPointDoNotHoldIt) {
    // A wall grazing cell 2's centre (within the 0.1 probe) but too far off to block the cell.
    AddWall({2, 0.55f}, {1, 0.9f});
    finder->radius = 0.05f;
    mover->MoveToObject(&target->transform());
    ASSERT_EQ(mover->_paths.size(), 7u);
    Seconds(2, kStep);
    EXPECT_EQ(X(), 4.0f);
}

} // namespace
