// The panel directories' instances: the last created wins, and the second mode's directory does not
// take the first's place.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GameGUIMode2.hpp"
#include "support/EngineFixture.hpp"

namespace {

using GameGUIManagerTest = test::EngineFixture;

TEST_F(GameGUIManagerTest, LastCreatedWinsAndTheSecondModesDirectoryKeepsToItsOwnInstance) {
    EXPECT_EQ(GameGUIManager::Instance(), nullptr);
    auto* first = Make("A")->AddComponent<GameGUIManager>();
    auto* second = Make("B")->AddComponent<GameGUIManager>();
    EXPECT_EQ(GameGUIManager::Instance(), second);

    auto* mode2 = Make("C")->AddComponent<GameGUIMode2>();
    EXPECT_EQ(GameGUIMode2::Instance(), mode2);
    EXPECT_EQ(GameGUIManager::Instance(), second) << "GameGUIMode2 registers only as itself";

    engine::Destroy(&second->gameObject());
    Frames(1);
    EXPECT_EQ(GameGUIManager::Instance(), nullptr) << "a destroyed directory counts as none";
    (void)first;
}

} // namespace
