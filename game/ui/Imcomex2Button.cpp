/*
 * Colours the income doubler's button for its active and inactive states and shows the time left
 * on it. The two state methods differ only in the colour they pass to Tint, which applies it to
 * the three images and the text but not to the time label.
 */
#include "game/ui/Imcomex2Button.hpp"

#include <cmath>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

#include "engine/core/InspectAction.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

void Imcomex2Button::Tint(engine::Color c) {
    if (engine::PresentationSkipped()) return; // only a viewer sees the tint
    if (engine::Image* i = coinImage.Get()) i->color = c;
    if (engine::Label* l = text.Get()) l->color = c;
    if (engine::Image* i = arrowImage.Get()) i->color = c;
    if (engine::Image* i = adsImage.Get()) i->color = c;
}

void Imcomex2Button::AdsIncomeX2ButtonIsOn() {
    Tint(colorActive);
}

void Imcomex2Button::AdsIncomeX2ButtonIsOff() {
    Tint(colorInactive);
}

void Imcomex2Button::ShowTimeLeft(float seconds) {
    engine::Label* l = timeLeftText.Get();
    if (!l) return;
    // The label sits on a plate of its own (its parent, below the button) when the scene gives it one.
    engine::Transform* parent = l->transform().parent();
    // When the label hangs directly below the button, its parent is the button itself, and hiding
    // that would hide everything; then only the label is switched.
    engine::GameObject* shown = parent && parent != &transform() ? &parent->gameObject() : &l->gameObject();
    shown->SetActive(seconds >= 0);
    // Rounding up shows 5 for 4.2 seconds, so 0 appears only at exactly 0. A negative value, such
    // as the idle -1, hides the display and leaves its text untouched.
    if (seconds >= 0) m_timeLeft.Show(l, static_cast<int>(std::ceil(seconds)));
}

void Imcomex2Button::Inspect(engine::Inspector& in) {
    engine::Publish(in, "coinImage", coinImage);
    engine::Publish(in, "text", text);
    engine::Publish(in, "arrowImage", arrowImage);
    engine::Publish(in, "adsImage", adsImage);
    engine::Publish(in, "timeLeftText", timeLeftText);
    engine::Publish(in, "colorActive", colorActive);
    engine::Publish(in, "colorInactive", colorInactive);
    engine::PublishAction(in, "AdsIncomeX2ButtonIsOn", [this] { AdsIncomeX2ButtonIsOn(); });
    engine::PublishAction(in, "AdsIncomeX2ButtonIsOff", [this] { AdsIncomeX2ButtonIsOff(); });
}
