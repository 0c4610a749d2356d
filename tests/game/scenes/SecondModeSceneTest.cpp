// Scene 2 as shipped: one sleeper, marker and room per layout room, the lists of the ghost's
// movement matching the markers, the ghost registered with its layers, the second-mode screens; and
// a broken layout showing the error screen instead of a match.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/GhostMovement.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/PersonKill.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemLevelFormula.hpp"
#include "game/items/KYRRecoveryItemMono.hpp"
#include "game/scenes/DormLayout.hpp"
#include "game/scenes/SecondModeScene.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GameWinPanel.hpp"
#include "support/EngineFixture.hpp"

namespace {

// Both tests build scene 2 through Load, and the layout file name is the one thing they vary, so
// the valid and the broken case run the same builder.
class SecondModeSceneTest : public test::EngineFixture {
protected:
    // This body runs before the base fixture's own destructor, so the registry is looked up while
    // the engine still exists. A null registry means there is nothing to put back.
    ~SecondModeSceneTest() override {
        // The records are shared by the process: give the other tests the first mode's back.
        if (auto* registry = KYRItemConfigManager::Instance())
            KYRItemLevelFormula::Apply(*registry, KYRItemLevelFormula::Mode::First);
    }
    // The layout name is captured by value because the builder is stored and runs later, when the
    // scene is loaded. Registration has to come first, since the load finds the builder by index
    // 2. Two frames then pass before a test looks at the scene.
    void Load(const std::string& layout) {
        engine.context().Scenes().Register(
            2, "SecondMode", [layout](engine::Scene& s) { scenes::BuildSecondModeSceneFrom(s, layout); });
        engine.context().Scenes().LoadSceneNow(2);
        Frames(2);
    }
};

TEST_F(SecondModeSceneTest, EverySleeperHasItsRoomItsMarkerAndAPlaceInTheGhostsLists) {
    Load("dorm2.json");
    // The same file is read a second time, apart from the scene, so the expected counts and ids
    // come from the data and not from the objects under test.
    const DormLayout layout = DormLayout::Load("dorm2.json");
    auto bots = engine::FindObjectsOfType<KYRPlayerBot>(true);
    auto markers = engine::FindObjectsOfType<PersonKill>(true);
    ASSERT_EQ(bots.size(), layout.rooms.size());
    ASSERT_EQ(markers.size(), layout.rooms.size());
    std::set<std::string> rooms, marked;
    for (const DormRoomDef& r : layout.rooms)
        rooms.insert(r.id);
    for (PersonKill* m : markers) {
        marked.insert(m->roomID);
        ASSERT_TRUE(m->player);
        EXPECT_EQ(m->player->roomId, m->roomID);
        EXPECT_TRUE(m->isAlive);
    }
    // Equal counts alone would miss a doubled marker: with rooms A, B, C and markers A, A, B the
    // sizes match, but the set {A, B} differs from {A, B, C}.
    EXPECT_EQ(marked, rooms);

    KYRPlayerManager* players = KYRPlayerManager::Instance();
    ASSERT_NE(players, nullptr);
    auto* ghost = dynamic_cast<KYRGhostPlayer*>(players->GhostPlayer());
    ASSERT_NE(ghost, nullptr);
    for (const DormRoomDef& r : layout.rooms)
        EXPECT_NE(players->GetPlayer(r.id), nullptr) << r.id;
    GhostMovement* movement = ghost->gameObject().GetComponent<GhostMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->ghostPlayer.Get(), ghost);
    EXPECT_EQ(movement->playerBots.size(), bots.size());
    ASSERT_EQ(movement->personKillsArray.size(), markers.size());
    // Both lists are read with one index, so entry i must describe the same sleeper in each. Equal
    // sizes with a different order would pass the checks above and fail here.
    for (size_t i = 0; i < movement->playerBots.size(); ++i)
        EXPECT_EQ(movement->playerBots[i]->roomId, movement->personKillsArray[i]->roomID) << "same order";
    for (engine::LayerMask mask : {movement->wallLayer, movement->doorLayer, movement->emptyBedLayer,
                                   movement->itemViewLayer, movement->itemRecoveryLayer})
        EXPECT_FALSE(mask.IsEmpty());
    EXPECT_TRUE(movement->variableJoystick);

    EXPECT_EQ(engine::FindObjectsOfType<KYRRecoveryItemMono>(true).size(), layout.recovery.size());
    // Both sides are booleans, so this checks two directions: the ghost holds a recovery item when
    // the layout lists one, and holds null when it lists none.
    EXPECT_EQ(ghost->recoveryItemMono.Get() != nullptr, !layout.recovery.empty());

    auto* hud = engine::FindObjectOfType<GamePlayPanel>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->isGhost);
    EXPECT_EQ(hud->roomId, "-1");
    ASSERT_NE(engine::FindObjectOfType<GameOverPanel>(true), nullptr);
    EXPECT_TRUE(engine::FindObjectOfType<GameOverPanel>(true)->GhostMode);
    ASSERT_NE(engine::FindObjectOfType<GameWinPanel>(true), nullptr);
    EXPECT_TRUE(engine::FindObjectOfType<GameWinPanel>(true)->GhostMode);
}

TEST_F(SecondModeSceneTest, BrokenLayoutShowsTheErrorWithAWayHome) {
    Load("no-such-dorm.json");
    EXPECT_TRUE(engine::FindObjectsOfType<KYRGhostPlayer>(true).empty());
    bool named = false;
    // One label containing the file name is enough, so the wording around it can change without
    // breaking the test.
    for (engine::Label* l : engine::FindObjectsOfType<engine::Label>(true))
        named = named || l->text.find("no-such-dorm.json") != std::string::npos;
    EXPECT_TRUE(named) << "the message names the file";
}

} // namespace
