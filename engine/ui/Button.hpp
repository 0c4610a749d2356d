#pragma once
// A tappable control. A tap (a press and a release over the button through the EventSystem, or
// Tap() from code) runs `onClick` with the listener rules of UIEvent: each listener registered when
// the tap began runs once; one removed during the tap before its turn is skipped; one added during
// the tap first runs on the next tap. A button that is not interactable, disabled, or not active in
// the hierarchy ignores taps.
//
// Colour transition: `targetGraphic` (the Graphic on the button's own object unless set) is tinted
// with `pressedColor` while a press on the button is held, `disabledColor` while not interactable,
// and `normalColor` otherwise; the tint multiplies the graphic's own colour.
// In an unwatched run (PresentationSkipped) the per-frame tint update is left out (a press still
// tints).
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    ENGINE_COMPONENT(Button, Component)

    bool interactable = true;
    UIEvent<> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Runs a tap now. Returns false (and runs nothing) when the button ignores taps.
    bool Tap();
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // A press on this button is being held.
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    void ApplyTint();
    bool m_pressed = false;
    // What ApplyTint last wrote, and to which graphic.
    bool m_tintWritten = false;
    Handle m_tintTarget;
    Color m_tintColor;
};

} // namespace engine
