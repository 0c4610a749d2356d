// The ghost's level table and level-up rules, and the opening hold.
#include <gtest/gtest.h>

#include "engine/ui/Label.hpp"
#include "game/core/GhostLevelSliderParent.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "support/GhostModeFixture.hpp"

namespace {

// Checks the ghost's level table row by row, then the rules that move a running ghost through it.
// The table test needs no scene; the others build one through the fixture and drive `level`, which
// writes the chosen row's health and damage into `ghost`. Levels are counted from 1 in the table
// but from 0 in `currentLevel`, so index 0 is level 1 and index 24 is the last row.
class GhostPlayerLevelTest : public test::GhostModeFixture {};

TEST(GhostPlayerLevelTable, RowsMatchTheLevelTable) {
    struct Row {
        int health, damage, expToUpgrade, expPlus, moneyPlus;
    };
    // Level 1 to 25.
    const Row expected[] = {
        {7, 2, 15, 1, 20},        {28, 4, 60, 2, 24},       {63, 5, 135, 3, 26},
        {112, 7, 240, 4, 28},     {175, 8, 375, 5, 30},     {252, 10, 540, 6, 32},
        {343, 11, 735, 7, 34},    {448, 13, 960, 8, 36},    {567, 14, 1215, 9, 38},
        {700, 16, 1500, 10, 40},  {847, 17, 1815, 11, 42},  {1008, 19, 2160, 12, 44},
        {1183, 20, 2535, 13, 46}, {1372, 22, 2940, 14, 48}, {1575, 23, 3375, 15, 50},
        {1792, 25, 3840, 16, 52}, {2023, 26, 4335, 17, 54}, {2268, 28, 4860, 18, 56},
        {2527, 29, 5415, 19, 58}, {2800, 31, 6000, 20, 60}, {3087, 32, 6615, 21, 62},
        {3388, 34, 7260, 22, 64}, {3703, 35, 7935, 23, 66}, {4032, 37, 8640, 24, 68},
        {4375, 38, 9375, 25, 70},
    };
    const std::vector<KYRGame2Mission> rows = GhostPlayerLevel::BuildMissions();
    // Stops the test on a size mismatch, because the loop below indexes `expected` by the position
    // in `rows`.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t n = 0; n < rows.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "level " << n + 1);
        EXPECT_EQ(rows[n].health, expected[n].health);
        EXPECT_EQ(rows[n].damage, expected[n].damage);
        EXPECT_EQ(rows[n].expToUpgrade, expected[n].expToUpgrade);
        EXPECT_EQ(rows[n].expPlus, expected[n].expPlus);
        EXPECT_EQ(rows[n].moneyPlus, expected[n].moneyPlus);
        EXPECT_EQ(rows[n].speed, 2.5f);
        EXPECT_EQ(rows[n].missionIndex, static_cast<int>(n) + 1);
        // Integer division gives seven levels to each look: rows 0 to 6 give 0, row 7 gives 1 and
        // row 24 gives 3.
        EXPECT_EQ(rows[n].ghostIndex, static_cast<int>(n) / 7);
    }
}

TEST_F(GhostPlayerLevelTest, MatchStartsAtLevelOneHeldForSixSeconds) {
    BuildGhostScene({3, 4, 0});
    EXPECT_EQ(ghost->currentLevel, 0);
    EXPECT_EQ(ghost->health, 7);
    EXPECT_EQ(ghost->fullhealth, 7);
    EXPECT_EQ(ghost->damage, 2);
    EXPECT_EQ(ghost->defaultPos, (engine::Vec3{3, 4, 0}));
    EXPECT_FALSE(ghost->isStarting);
    EXPECT_EQ(ghost->levelSlider->MaxValue(), 15);
    // The cast cuts the step count down, and two steps are left as a margin for rounding. The
    // three steps further down end one step past that count, so the hold must end within this
    // narrow window.
    Steps(static_cast<int>(GhostPlayerLevel::kOpeningHold / kStep) - 2);
    EXPECT_FALSE(ghost->isStarting) << "still held just before 6 s";
    EXPECT_EQ(ghost->money, 10) << "no gains while held";
    Steps(3);
    EXPECT_TRUE(ghost->isStarting);
}

TEST_F(GhostPlayerLevelTest, LevelUpTakesOneLevelAtATimeAndLosesTheExcess) {
    BuildGhostScene();
    struct Case {
        int level;
        float exp;
        int levelAfter;
        float expAfter;
    };
    const Case cases[] = {
        {1, 59.5f, 1, 59.5f}, // below level 2's need of 60
        {1, 60, 2, 0},        // exactly the need: level 3
        {0, 500, 1, 0},       // one level only; the rest is lost
        {24, 1e6f, 24, 1e6f}, // the last row never levels up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level index " << c.level << ", exp " << c.exp);
        // One ghost serves all the cases, so each sets its own level before its experience;
        // nothing carries over from the case before.
        level->SetUpGhostLevel(c.level);
        ghost->currentExp = c.exp;
        level->CheckExpToUpgrade();
        EXPECT_EQ(ghost->currentLevel, c.levelAfter);
        EXPECT_EQ(ghost->currentExp, c.expAfter);
    }
    level->SetUpGhostLevel(1);
    // Health starts far below full, so 63 can only come from the heal to the new row's maximum.
    // Adding the gain in maximum (63 - 28 = 35) to 3 would give 38.
    ghost->health = 3;
    ghost->currentExp = 60;
    level->CheckExpToUpgrade();
    EXPECT_EQ(ghost->health, 63) << "a level-up heals fully";
    EXPECT_EQ(ghost->fullhealth, 63);
    EXPECT_EQ(ghost->damage, 5);
}

TEST_F(GhostPlayerLevelTest, RowOutsideTheTableChangesOnlyTheIndex) {
    BuildGhostScene();
    // The last valid index is 24, so 25 is the first one without a row. The full health of 7 set
    // by row 0 stays, and the coin gain reads as 0.
    level->SetUpGhostLevel(25);
    EXPECT_EQ(ghost->currentLevel, 25);
    EXPECT_EQ(ghost->fullhealth, 7);
    EXPECT_EQ(level->GetCurrentLevelCoinPlus(), 0);
}

TEST_F(GhostPlayerLevelTest, CoinUpgradeRaisesEveryRow) {
    BuildGhostScene();
    level->PlusCoinToAllLevel(10);
    EXPECT_EQ(level->GetCurrentLevelCoinPlus(), 30);
    // 15 is exactly what row 0 needs, so the check moves on to row 1. Its 24 + 10 = 34 coins show
    // that the raise also reached a row that was not current when it was made.
    ghost->currentExp = 15;
    level->CheckExpToUpgrade();
    EXPECT_EQ(level->GetCurrentLevelCoinPlus(), 34);
}

TEST_F(GhostPlayerLevelTest, LevelLabelShowsTheNumber) {
    BuildGhostScene();
    ghost->levelSlider->SetTextLevel(1);
    ASSERT_TRUE(ghost->levelSlider->levelText);
    EXPECT_EQ(ghost->levelSlider->levelText->text, "1");
}

} // namespace
