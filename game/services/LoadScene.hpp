#pragma once
// The one way the game changes scene. Before loading it charges or refreshes the play-time hearts
// (SaveTimePlay), refuses a match when no heart is left, and shows a full-screen ad; the scene loads
// when the ad is over, whether it played or failed. Index 0 is the home scene; every other index is
// treated as a match.
#include "engine/core/Component.hpp"

class LoadScene : public engine::Component {
public:
    ENGINE_COMPONENT(LoadScene, engine::Component)

    static constexpr int kHomeScene = 0;

    // A match with no heart left shows the current scene's UnlimitedPanel offer instead (nothing
    // at all when the scene has none) and loads nothing. Otherwise a match spends a heart (free
    // during unlimited play), the home scene first returns every regenerated heart; then the
    // hearts are refreshed, and the scene is requested from the ad's callback (loaded at the end
    // of that frame). Without a SaveTimePlay the call logs an error and loads nothing.
    void LoadSceneInBuildSetup(int sceneIndex);

    void Inspect(engine::Inspector& in) override;
};
