// The fridge of a computer sleeper's room in the second mode writes 0.8 onto the user's ghost.
#include <gtest/gtest.h>

#include "game/core/KYRGhostPlayer.hpp"
#include "game/items/KYRFridgeItemCore.hpp"
#include "support/GhostModeFixture.hpp"

namespace {

class KYRFridgeItemCoreMode2Test : public test::GhostModeFixture {};

TEST_F(KYRFridgeItemCoreMode2Test, SetsTheGhostsAttackSpeedMultiplier) {
    BuildGhostScene({0, -5, 0}, [&] { AddItem({3, 3}, "fridge1"); });
    Seconds(1.3, kStep); // two item ticks
    EXPECT_FLOAT_EQ(ghost->playerSetting.ghostAttackSpeed, KYRFridgeItemCore::kSecondModeAttackSpeed);
}

} // namespace
