/*
 * Keeps the overlay and the icon in step with the engine's time scale, which decides whether the
 * match is paused; `m_paused` only remembers what is shown.
 */
#include "game/ui/hud/HudPause.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/ButtonActions.hpp"
#include "game/ui/PauseButton.hpp"

namespace hud {

void HudPause::Update() {
    // Calls ShowPaused, not SetPaused, so the time scale chosen elsewhere is kept.
    if (m_paused && engine::Time::TimeScale() != 0) ShowPaused(false);
}

void HudPause::OnButtonTap() {
    if (m_f.togglesTime) {
        buttons::PlayClickAnim(m_f.button);
        Toggle();
        return;
    }
    if (engine::Button* b = m_f.button.Get())
        if (PauseButton* look = b->gameObject().GetComponent<PauseButton>()) look->ChangeSprite();
}

void HudPause::Toggle() {
    // Reads the time scale rather than `m_paused`, so a pause made elsewhere is ended by the next
    // toggle.
    SetPaused(engine::Time::TimeScale() != 0);
}

void HudPause::SetPaused(bool paused) {
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    ShowPaused(paused);
}

void HudPause::ShowPaused(bool paused) {
    m_paused = paused;
    if (engine::GameObject* overlay = m_f.overlay.Get()) overlay->SetActive(paused);
    if (!m_f.togglesTime) return; // the icon cycles on its own
    if (engine::Button* b = m_f.button.Get())
        if (PauseButton* look = b->gameObject().GetComponent<PauseButton>()) look->ShowPaused(paused);
}

} // namespace hud
