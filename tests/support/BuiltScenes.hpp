#pragma once
// The game's scenes as the build registers them (home 0, the first-mode match 1, the second-mode
// match 2), in a fresh engine whose device reports `language`: for tests that play the real screens
// headless.
#include <optional>
#include <string>

#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "game/scenes/FirstModeScene.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/SecondModeScene.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/ui/ChoosePlayerPanel.hpp"

namespace test {

class BuiltScenes {
public:
    explicit BuiltScenes(const std::string& language = "English") {
        m_scope.emplace(m_engine.context());
        m_engine.context().Scenes().Register(scenes::kHomeScene, "Home", scenes::BuildHomeScene);
        m_engine.context().Scenes().Register(scenes::kFirstModeScene, "FirstMode",
                                             scenes::BuildFirstModeScene);
        m_engine.context().Scenes().Register(scenes::kSecondModeScene, "SecondMode",
                                             scenes::BuildSecondModeScene);
        KYRLocalizationSystem::SetDeviceLanguageProvider([language] { return language; });
        KYRLocalizationSystem::Reset();
    }
    ~BuiltScenes() { KYRLocalizationSystem::SetDeviceLanguageProvider({}); }
    BuiltScenes(const BuiltScenes&) = delete;
    BuiltScenes& operator=(const BuiltScenes&) = delete;

    // Loads the scene at once and runs a second of frames.
    engine::Scene& Load(int index) {
        m_engine.context().Scenes().LoadSceneNow(index);
        Advance(1.0);
        return m_engine.context().Scenes().Current();
    }
    // The match (of the first mode unless `index` says otherwise) with the first character or ghost
    // chosen (the HUD shown, the countdown running).
    engine::Scene& LoadMatch(int index = scenes::kFirstModeScene) {
        engine::Scene& match = Load(index);
        match.ForEachObject([](engine::GameObject& go) {
            if (auto* panel = go.GetComponent<ChoosePlayerPanel>(); panel && !panel->chooseButtons.empty())
                if (engine::GameObject* card = panel->chooseButtons[0].Get())
                    if (auto* b = card->GetComponent<engine::Button>()) b->Tap();
        });
        Advance(1.0);
        return match;
    }
    void Advance(double seconds) { m_engine.Advance(seconds); }
    engine::Engine& engine() { return m_engine; }
    engine::Context& context() { return m_engine.context(); }

private:
    engine::Engine m_engine;
    std::optional<engine::Context::Scope> m_scope;
};

} // namespace test
