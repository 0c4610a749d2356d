#include "engine/ui/Button.hpp"

#include "engine/core/Context.hpp"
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
    // The tint is only drawn; unwatched, the button leaves the frame for good.
    if (PresentationSkipped()) return Component::Update();
    ApplyTint();
}

void Button::OnDisable() {
    m_pressed = false;
    ApplyTint();
}

void Button::ApplyTint() {
    const Color want = !interactable ? disabledColor : (m_pressed ? pressedColor : normalColor);
    // Only buttons write a graphic's tint: while neither the target nor the colour has changed
    // since this button's last write there is nothing to do (so a frame does not touch every
    // button's graphic).
    if (m_tintWritten && m_tintTarget == targetGraphic.GetHandle() && m_tintColor == want) return;
    Graphic* g = targetGraphic.Get();
    if (!g) {
        m_tintWritten = false;
        return;
    }
    g->tint = want;
    m_tintWritten = true;
    m_tintTarget = targetGraphic.GetHandle();
    m_tintColor = want;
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
