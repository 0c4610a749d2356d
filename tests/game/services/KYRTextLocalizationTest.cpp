/*
 * Checks that a localization component translates the texts of the labels on its own object when
 * it wakes, and leaves child objects and unknown texts alone. One scene is built with the
 * component added before the texts are set, and one object is made outside a builder with the text
 * set first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Label.hpp"
#include "game/services/KYRTextLocalization.hpp"
#include "support/SdkFixture.hpp"

namespace {

class KYRTextLocalizationTest : public test::SdkFixture {};

TEST_F(KYRTextLocalizationTest, TranslatesTheLabelsOfItsObjectOnceWhenItWakes) {
    // Set before the scene loads, because the texts are looked up on waking.
    KYRLocalizationSystem::SetLanguageOverride("Spanish");
    engine::Label* plain = nullptr;
    engine::Label* rich = nullptr;
    engine::Label* elsewhere = nullptr;
    // In a scene builder the texts may be set after the component is added: it wakes once the
    // scene is complete.
    engine.context().Scenes().Register(1, "Screen", [&](engine::Scene& s) {
        engine::GameObject* g = s.CreateGameObject("Back");
        g->AddComponent<KYRTextLocalization>();
        plain = g->AddComponent<engine::Label>();
        plain->richText = false;
        plain->text = "Back";
        rich = g->AddComponent<engine::Label>();
        rich->text = "Game Over";
        elsewhere = s.CreateGameObject("Other", &g->transform())->AddComponent<engine::Label>();
        elsewhere->text = "Exit";
    });
    engine.context().Scenes().LoadSceneNow(1);
    EXPECT_EQ(plain->text, "Volver");
    EXPECT_EQ(rich->text, "Fin del juego");
    EXPECT_EQ(elsewhere->text, "Exit") << "only its own object's labels";
    Frames(3);
    EXPECT_EQ(plain->text, "Volver") << "once, not every frame";

    engine::GameObject* late = Make("Late");
    auto* label = late->AddComponent<engine::Label>();
    label->text = "a text with no translation";
    // Outside a scene builder the component is added last, so that the label and its text already
    // exist when it wakes.
    late->AddComponent<KYRTextLocalization>();
    EXPECT_EQ(label->text, "a text with no translation");
}

} // namespace
