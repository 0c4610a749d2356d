#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"

namespace engine {

bool Button::Tap() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(PointerEventData&) {
    m_pressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    Tap();
}

void Button::Awake() {
    if (targetGraphic.IsNull()) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Button::Update() {
    ApplyTint();
}

void Button::OnDisable() {
    m_pressed = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!interactable)
        g->tint = disabledColor;
    else if (m_pressed)
        g->tint = pressedColor;
    else
        g->tint = normalColor;
}

void Button::Inspect(Inspector& in) {
    Publish(in, "interactable", interactable);
    Publish(in, "targetGraphic", targetGraphic);
    Publish(in, "normalColor", normalColor);
    Publish(in, "pressedColor", pressedColor);
    Publish(in, "disabledColor", disabledColor);
    PublishComputed(in, "listenerCount", [this] { return onClick.ListenerCount(); });
    PublishComputed(in, "pressed", [this] { return m_pressed; });
    PublishAction(in, "Tap", [this] { return Tap(); });
}

} // namespace engine
