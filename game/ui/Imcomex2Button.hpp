#pragma once
// The look of the HUD's income-doubler button: its four graphics tinted together, active while the
// doubler can be bought and inactive while it runs, when `timeLeftText` shows the time left. An
// unwatched run (engine::PresentationSkipped) leaves the tint out; the time-left line and its
// plate still show and hide, as they cover the button.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/ui/hud/ShownText.hpp"

namespace engine {
class Image;
class Label;
} // namespace engine

class Imcomex2Button : public engine::Component {
public:
    ENGINE_COMPONENT(Imcomex2Button, engine::Component)

    engine::Ref<engine::Image> coinImage;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::Image> adsImage;
    // "0:59" over the dimmed button while the doubler runs (shown with the plate it sits on, when it
    // is not a direct child of the button).
    engine::Ref<engine::Label> timeLeftText;
    engine::Color colorActive = engine::Color::White();
    engine::Color colorInactive{0.45f, 0.45f, 0.5f, 0.8f};

    void AdsIncomeX2ButtonIsOn();
    void AdsIncomeX2ButtonIsOff();
    // Shows `seconds` left (rounded up, m:ss) on the button; a negative value hides the line. The
    // label is written only when that text changes (or something else wrote it).
    void ShowTimeLeft(float seconds);

    void Inspect(engine::Inspector& in) override;

private:
    void Tint(engine::Color c);

    hud::ShownText m_timeLeft{hud::ShownText::Clock};
};
