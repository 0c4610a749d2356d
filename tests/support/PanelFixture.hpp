#pragma once
// A match scene's panel layer for tests of the HUD, the end screens and the build menu: the real ad
// stack over the local ad network (short ads, configurable), the sound player, the item registry,
// the player registry with the user's sleeper "1" (or, with `ghost`, a KYRGhostPlayer "-1" and an
// on-screen joystick), a SaveTimePlay, and BuildMatchUi's panels. Scenes 0 (home) and 2 (second-mode
// match) exist as empty scenes so that loads can be requested.
#include <functional>
#include <optional>
#include <string>

#include "game/scenes/MatchUiBuilder.hpp"
#include "game/sdk/platform/LocalAdSettings.hpp"
#include "support/SdkFixture.hpp"

namespace engine {
class Button;
class Joystick;
class Scene;
} // namespace engine
class KYRGhostPlayer;
class KYRPlayer;

namespace test {

class PanelFixture : public SdkFixture {
protected:
    struct Setup {
        bool ghost = false; // the second mode: ghost HUD, KYRGhostPlayer "-1", joystick
        MatchUiOptions ui;  // `isGhost` follows `ghost`
        Quvel::Platform::LocalAdSettings ads = FastAds();
        std::function<void(engine::Scene&)> extra; // more objects, built before the panels
    };

    static Quvel::Platform::LocalAdSettings FastAds();

    // Builds the match scene (index 1) and runs its first frames, until the first ads are loaded.
    void Begin(Setup setup);
    void Begin() { Begin(Setup{}); }

    // Plays of the click sound so far.
    size_t Clicks() const;
    // Frames until `pred` holds or `seconds` passed; whether it holds.
    bool RunUntil(const std::function<bool()>& pred, double seconds, double dt = 1.0 / 60);
    // Sets the local network's settings for the ads loaded from now on.
    static void SetAds(const Quvel::Platform::LocalAdSettings& settings);
    // Taps and then lets a rewarded (or interstitial) ad play to its end and its callback run.
    bool TapAndWatch(engine::Button* button);
    // Settings under which neither kind of ad ever fills (for Setup::ads): every show then fails
    // inside its call.
    static Quvel::Platform::LocalAdSettings NoAds();

    int SceneIndex();
    std::optional<int> PendingScene();

    MatchUi ui;
    KYRPlayer* sleeper = nullptr;
    KYRGhostPlayer* ghost = nullptr;
    engine::Joystick* joystick = nullptr;
};

} // namespace test
