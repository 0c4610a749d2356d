/*
 * Compares two singleton policies. The scene-bound kind lets the newest instance take over and
 * destroys nothing, while the persistent kind keeps the first instance, removes the object of any
 * later one and outlives scene loads. Both create an instance on demand when none is live, and the
 * cases tell old from new by pointer, object name or a stored value.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/sdk/PersistentSingleton.hpp"
#include "game/services/KYRSingletonMB.hpp"
#include "support/EngineFixture.hpp"

namespace {

struct SceneService : KYRSingletonMB<SceneService> {
    ENGINE_COMPONENT(SceneService, KYRSingletonMB<SceneService>)
};

struct Keeper : Quvel::PersistentSingleton<Keeper> {
    ENGINE_COMPONENT(Keeper, Quvel::PersistentSingleton<Keeper>)
    int value = 0;
};

class Singletons : public test::EngineFixture {};

TEST_F(Singletons, SceneSingletonLastCreatedWinsAndNothingIsDestroyed) {
    auto* first = Make("A")->AddComponent<SceneService>();
    engine::Ref<engine::GameObject> firstObject(&first->gameObject());
    EXPECT_EQ(SceneService::Instance(), first);
    auto* second = Make("B")->AddComponent<SceneService>();
    EXPECT_EQ(SceneService::Instance(), second);
    Frames(1);
    EXPECT_TRUE(firstObject);
}

TEST_F(Singletons, SceneSingletonIsFoundOrCreatedWhenNoneIsLive) {
    auto* inScene = Make("Holder")->AddComponent<SceneService>();
    // Destroys the component and not its object, so "Holder" stays in the scene without a service.
    // The empty name checked below shows that the new instance sits on another object.
    engine::Destroy(inScene);
    Frames(1);
    SceneService* made = SceneService::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "");
    EXPECT_EQ(SceneService::Instance(), made);
}

TEST_F(Singletons, PersistentSingletonCreatedOnDemandIsNamedAfterItsType) {
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject().name(), "[PersistentSingleton-Keeper]");
    EXPECT_TRUE(k->_enabled);
    EXPECT_TRUE(k->gameObject().dontDestroyOnLoad());
    EXPECT_EQ(Keeper::Instance(), k);
}

TEST_F(Singletons, PersistentSingletonFirstWinsAndSurvivesSceneReloads) {
    auto& scenes = engine.context().Scenes();
    scenes.Register(1, "WithKeeper",
                    [](engine::Scene& s) { s.CreateGameObject("Keeper")->AddComponent<Keeper>(); });
    scenes.LoadSceneNow(1);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    // A newly built Keeper holds 0, so reading 7 after the reload proves that this instance
    // survived.
    first->value = 7;

    auto* duplicate = Make("Duplicate")->AddComponent<Keeper>();
    engine::Ref<engine::GameObject> duplicateObject(&duplicate->gameObject());
    EXPECT_FALSE(duplicate->_enabled);
    Frames(1);
    EXPECT_FALSE(duplicateObject) << "the second one destroys its own object";
    EXPECT_EQ(Keeper::Instance(), first);

    // The scene's builder adds another Keeper on this load, and the final count of one shows that
    // it was removed.
    scenes.LoadScene(1);
    Frames(2);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(Keeper::Instance()->value, 7);
    EXPECT_EQ(engine::FindObjectsOfType<Keeper>().size(), 1u);
}

} // namespace
