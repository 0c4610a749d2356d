#pragma once
// The ad test screen (a developer tool): four handlers that drive the ad manager directly and
// report in one status line.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
class Transform;
} // namespace engine

namespace Quvel::Example {

class AdTesting : public engine::Component {
public:
    ENGINE_COMPONENT(AdTesting, engine::Component)

    engine::Ref<engine::Label> text; // the status line

    void ShowBanner();
    void HideBanner();
    // Level 1, Normal, placement "home".
    void ShowInter();
    // Level 10, Hard, placement "home".
    void ShowReward();

    void Inspect(engine::Inspector& in) override;

    // Builds the screen under `parent` (nullptr: a scene root) on a canvas of its own drawn above
    // the game: a title, the status line, the buttons "ShowBannerButton", "HideBannerButton",
    // "ShowInterButton", "ShowRewardButton" and "CloseButton" (which hides the screen).
    static AdTesting* Build(engine::Transform* parent = nullptr);
};

} // namespace Quvel::Example
