/*
 * Starts a match scene with its panels on the local ad network and gives tests ways to tap, wait
 * and look at scene changes. Begin applies the ad settings, loads the item records, registers
 * three scenes and loads scene 1, whose builder fills the ui, player and joystick pointers. The
 * other helpers act on that running scene, so Begin comes first.
 */
#include "support/PanelFixture.hpp"

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/ItemRecordStore.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/sdk/AdsManager.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/services/SaveTimePlay.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/GamePlayPanel.hpp"

namespace test {

Quvel::Platform::LocalAdSettings PanelFixture::FastAds() {
    Quvel::Platform::LocalAdSettings s;
    s.loadSeconds = 0;
    s.showSeconds = 0.5;
    return s;
}

Quvel::Platform::LocalAdSettings PanelFixture::NoAds() {
    // Starts from FastAds, so only the two availability switches differ between the presets.
    Quvel::Platform::LocalAdSettings s = FastAds();
    s.interstitial = false;
    s.rewarded = false;
    return s;
}

void PanelFixture::SetAds(const Quvel::Platform::LocalAdSettings& settings) {
    Quvel::Platform::LocalAdNetwork::Instance().ApplySettings(settings);
}

void PanelFixture::Begin(Setup setup) {
    SetAds(setup.ads);
    // The scene builder below copies its item list from this store, so the records must be loaded
    // first. A failed load marks the test as failed but does not stop Begin.
    if (!ItemRecordStore::Current().EnsureLoaded())
        ADD_FAILURE() << "resources/items.json: " << ItemRecordStore::Current().Error();
    setup.ui.isGhost = setup.ghost;
    auto empty = [](engine::Scene&) {};
    engine.context().Scenes().Register(0, "Home", empty);
    engine.context().Scenes().Register(2, "Ghost match", empty);
    // The setup is captured by value because the registered builder outlives this call; a later
    // load of scene 1 builds from the same options and sets the fixture's pointers anew.
    engine.context().Scenes().Register(1, "Match", [this, setup](engine::Scene& s) {
        s.CreateGameObject("Ads")->AddComponent<KYRAds>();
        SoundManager::BuildStandard(*s.CreateGameObject("SoundManager"));
        s.CreateGameObject("SaveTimePlay")->AddComponent<SaveTimePlay>();
        s.CreateGameObject("ItemConfigManager")
            ->AddComponentWith<KYRItemConfigManager>(
                [](KYRItemConfigManager& m) { m.itemConfigs = ItemRecordStore::Current().List(); });
        s.CreateGameObject("PlayerManager")->AddComponent<KYRPlayerManager>();
        if (setup.ghost) {
            ghost = s.CreateGameObject("Ghost")->AddComponentWith<KYRGhostPlayer>([](KYRGhostPlayer& g) {
                g.roomId = "-1";
                g.fullhealth = 175;
                g.health = 175;
            });
        } else {
            sleeper = s.CreateGameObject("Sleeper")->AddComponentWith<KYRPlayer>([](KYRPlayer& p) {
                p.roomId = "1";
                p.money = 0;
                p.energy = 0;
            });
        }
        if (setup.extra) setup.extra(s);
        ui = BuildMatchUi(s, setup.ui);
        // Comes after BuildMatchUi because the joystick is parented to the canvas which that call
        // creates.
        if (setup.ghost)
            joystick = engine::Joystick::Create(ui.canvas->transform(), "Joystick", {0, 1}, {170, -170});
    });
    // Written before the load, so the value is already stored when SaveTimePlay is created.
    prefs().SetInt(SaveTimePlay::kCurrentTimePlay, 5);
    engine.context().Scenes().LoadSceneNow(1);
    Frames(3); // starts, the ad manager's first loads and their answers
}

size_t PanelFixture::Clicks() const {
    return engine::AudioJournal::Current().Count("clickSound");
}

// The predicate is first tested after a frame has run, not on entry. With `seconds` at 0 no frame
// runs and the result is simply the predicate's current value.
bool PanelFixture::RunUntil(const std::function<bool()>& pred, double seconds, double dt) {
    const double end = engine.context().Time().unscaledTime + seconds;
    while (engine.context().Time().unscaledTime < end) {
        engine.Frame(dt);
        if (pred()) return true;
    }
    return pred();
}

// Returns false without running time when the button is null or refuses the tap. Otherwise it runs
// 0.5 + 0.1 = 0.6 seconds, a wait based on FastAds and not on the settings in force, so ads set to
// show longer are still playing on return. True means that the tap was accepted, not that a reward
// came.
bool PanelFixture::TapAndWatch(engine::Button* button) {
    if (!button || !button->Tap()) return false;
    Seconds(FastAds().showSeconds + 0.1);
    return true;
}

int PanelFixture::SceneIndex() {
    return engine.context().Scenes().CurrentBuildIndex();
}

std::optional<int> PanelFixture::PendingScene() {
    return engine.context().Scenes().PendingLoad();
}

} // namespace test
