#pragma once
// The short banner shown whenever a rewarded ad fails or is refused. The banner is the first child
// of this component's object (taken on creation); its text is part of the scene. This object must
// stay active: the banner's hiding runs as a routine here.
//
// Singleton discipline: the last one created wins.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
}

class LoadAdsErrorBanner : public engine::Component {
public:
    ENGINE_COMPONENT(LoadAdsErrorBanner, engine::Component)

    static constexpr float kShowSeconds = 1;

    // The banner of the running scene, or nullptr.
    static LoadAdsErrorBanner* Instance();

    engine::Ref<engine::GameObject> ErrorBanner;

    // Creation step: becomes Instance; ErrorBanner = the first child, if any.
    void Awake() override;
    // Shows the banner and hides it again after 1 second of scaled time, or on the next frame while
    // the game is paused (the time scale is read once, at the call). Overlapping calls each start
    // their own wait; the first to end hides the banner.
    void ShowAdsError();

    void Inspect(engine::Inspector& in) override;

private:
    engine::Routine WaitAndHide();
};
