#pragma once
// The look of the HUD's income-doubler button: its four graphics tinted together, active while the
// doubler can be bought and inactive while it runs.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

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
    engine::Color colorActive = engine::Color::White();
    engine::Color colorInactive{0.45f, 0.45f, 0.5f, 0.8f};

    void AdsIncomeX2ButtonIsOn();
    void AdsIncomeX2ButtonIsOff();

    void Inspect(engine::Inspector& in) override;

private:
    void Tint(engine::Color c);
};
