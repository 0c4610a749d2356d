#include "game/services/LoadScene.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/HeartScreens.hpp"
#include "game/services/SaveTimePlay.hpp"

void LoadScene::LoadSceneInBuildSetup(int sceneIndex) {
    SaveTimePlay* s = SaveTimePlay::Instance();
    if (!s) {
        engine::Log::Error("[LoadScene] no SaveTimePlay is running: scene {} not loaded", sceneIndex);
        return;
    }
    if (sceneIndex != kHomeScene) {
        // Hearts due by now count before the check, so that waiting on a screen for a heart is
        // enough. Unlimited play ends only in the refresh after the charge: the load that finds
        // the period over is still free.
        s->RefreshHearts();
        if (s->currentTimePlay <= 0) {
            engine::Log::Debug("[LoadScene] no heart left: match scene {} refused", sceneIndex);
            HeartScreens::Get().ShowUnlimitedContainer();
            return;
        }
        s->MinusTimePlay();
    } else {
        s->LoadPlusPlayTime();
    }
    s->LoadDayTime();
    s->CheckPLusTimePlay();
    s->ChecFreeTimePlay();
    s->ShowPlayerPrefs();
    // The callbacks keep only the index: this component may be gone by the time the ad closes.
    // The next scene starts running: a pause left by the screen it replaces (a paused match, the
    // exit box, a game-over screen) would freeze it, panels' closing waits included.
    auto load = [sceneIndex] {
        engine::Time::SetTimeScale(1);
        engine::Scenes().LoadScene(sceneIndex);
    };
    KYRAds::ShowFullAds(load, load);
}

void LoadScene::Inspect(engine::Inspector& in) {
    engine::PublishAction(in, "LoadSceneInBuildSetup",
                          [this](int sceneIndex) { LoadSceneInBuildSetup(sceneIndex); });
}
