#pragma once
// A fresh engine with one empty scene, for tests that build tiny scenes by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

namespace test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : scope(engine.context()) {
        engine.context().SetPrefs(engine::Prefs::InMemory()); // never the user's saves
        engine.context().Scenes().Register(0, "Test", [](engine::Scene&) {});
        engine.context().Scenes().LoadSceneNow(0);
    }
    engine::Scene& scene() { return engine.context().Scenes().Current(); }
    engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent);
    }
    // Runs `n` frames of `dt` seconds.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            engine.Frame(dt);
    }
    void Seconds(double s, double dt = 1.0 / 60) { engine.Advance(s, dt); }

    engine::Engine engine;
    engine::Context::Scope scope;
};

} // namespace test
