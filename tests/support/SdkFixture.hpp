#pragma once
// A fresh engine set up as scenarios run the SDK layer: an in-memory preference store, a manual
// play-time clock, the device language English, and the attribution event file in a temporary
// folder of the test's own (removed afterwards).
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "engine/core/Resources.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/PlayClock.hpp"
#include "engine/core/Prefs.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "support/EngineFixture.hpp"

namespace test {

class SdkFixture : public EngineFixture {
protected:
    static constexpr int64_t kClock = 1'700'000'000;

    SdkFixture() {
        static int counter = 0;
        tempDir = std::filesystem::temp_directory_path() /
                  ("somnivore-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(tempDir);
        engine.context().SetPrefs(engine::Prefs::InMemory());
        engine.context().Clock().SetManual(kClock);
        Quvel::Platform::AttributionEventSink::Instance().SetFolder(tempDir.string());
        KYRLocalizationSystem::SetLanguageOverride("English");
    }
    ~SdkFixture() override {
        if (m_ownResources) engine::Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(tempDir, ec);
    }

    engine::Prefs& prefs() { return engine.context().PrefsStore(); }
    const engine::LogJournal& journal() { return engine.context().Journal(); }
    size_t LogCount(std::string_view needle, size_t from = 0,
                    engine::LogLevel minLevel = engine::LogLevel::Debug) {
        return journal().Count(needle, from, minLevel);
    }
    size_t Errors() { return journal().Count("", 0, engine::LogLevel::Error); }
    // Lines equal to `line`.
    size_t LinesEqual(std::string_view line) {
        size_t n = 0;
        for (const auto& e : journal().Entries())
            n += e.text == line;
        return n;
    }

    // Makes a resources folder of the test's own holding `files` (path → content) the resources
    // root until the test ends.
    void UseResources(const std::map<std::string, std::string>& files) {
        const auto root = tempDir / "resources";
        std::filesystem::remove_all(root);
        for (const auto& [path, content] : files) {
            const auto full = root / path;
            std::filesystem::create_directories(full.parent_path());
            std::ofstream(full, std::ios::binary) << content;
        }
        std::filesystem::create_directories(root);
        engine::Resources::SetRoot(root.string());
        m_ownResources = true;
    }

    std::filesystem::path tempDir;

private:
    bool m_ownResources = false;
};

// A second, independent game context set up like SdkFixture's (events in memory only), bound to the
// thread while it lives: for tables whose cases each need a fresh start inside one test.
struct FreshSdkContext {
    engine::Engine engine;
    engine::Context::Scope scope;
    FreshSdkContext() : scope(engine.context()) {
        engine.context().Scenes().Register(0, "Test", [](engine::Scene&) {});
        engine.context().Scenes().LoadSceneNow(0);
        engine.context().SetPrefs(engine::Prefs::InMemory());
        engine.context().Clock().SetManual(1'700'000'000);
        Quvel::Platform::AttributionEventSink::Instance().SetFolder("");
        KYRLocalizationSystem::SetLanguageOverride("English");
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            engine.Frame(dt);
    }
    void Seconds(double s, double dt = 1.0 / 60) { engine.Advance(s, dt); }
};

} // namespace test
