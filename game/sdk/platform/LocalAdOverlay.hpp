#pragma once
// What the local ad network looks like in the window (interactive presentation): a full-screen
// house ad for the game while an ad is on screen — framed in yellow on a striped violet backdrop
// with an "Ad" badge, so that it never passes for the game, with title, art, a countdown and a close
// button — and a banner strip while a banner is shown and no full-screen ad covers it. Its texts are
// in the device's language (translated again at every show, so a language change is followed). Closing a
// rewarded ad before its countdown ends withholds the reward. The ad covers the whole canvas and catches
// every tap; the banner strip does not catch taps. Countdowns run in unscaled time (ads play while the game
// is paused).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class Transform;
} // namespace engine

namespace Quvel::Platform {

class LocalAdOverlay : public engine::Component {
public:
    ENGINE_COMPONENT(LocalAdOverlay, engine::Component)

    static constexpr float kBannerHeight = 100; // canvas units
    // Canvas units per density-independent pixel of a banner width (the 720-unit canvas is a
    // 360 dp phone).
    static constexpr float kUnitsPerDp = 2;

    // Builds the overlay under `parent`, on a canvas of its own above everything.
    static LocalAdOverlay* Build(engine::Transform* parent);

    int ExecutionOrder() const override { return -850; }
    void Update() override;
    void Inspect(engine::Inspector& in) override;

    // The viewer's close: watched to the end when the countdown is over.
    void OnCloseClick();

private:
    // Translates `label`'s text now and at every show.
    engine::Label* Localized(engine::Label* label);
    void Translate();

    std::vector<std::pair<engine::Ref<engine::Label>, std::string>> m_localized;
    engine::Ref<engine::GameObject> m_ad;
    engine::Ref<engine::Label> m_countdown;
    engine::Ref<engine::Label> m_closeText;
    engine::Ref<engine::Label> m_kind;
    engine::Ref<engine::GameObject> m_banner;
    engine::Ref<engine::RectTransform> m_bannerRect;
    double m_remaining = 0;
};

} // namespace Quvel::Platform
