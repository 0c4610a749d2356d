/*
 * Connects two buttons to Restart and Close when the panel is first enabled, and offers the same
 * two calls as inspector actions.
 */
#include "game/ui/RestartPanel.hpp"

#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"

void RestartPanel::OnEnable() {
    if (m_wired) return;
    // Set before the buttons are looked up, so both references must be filled before the first
    // enable; later enables return early.
    m_wired = true;
    engine::Ref<RestartPanel> self(this);
    if (engine::Button* b = restartButton.Get())
        b->onClick.AddListener([self] {
            if (RestartPanel* p = self.Get()) p->Restart();
        });
    if (engine::Button* b = closeButton.Get())
        b->onClick.AddListener([self] {
            if (RestartPanel* p = self.Get()) p->Close();
        });
}

void RestartPanel::Inspect(engine::Inspector& in) {
    engine::Publish(in, "restartButton", restartButton);
    engine::Publish(in, "closeButton", closeButton);
    engine::PublishAction(in, "Restart", [this] { Restart(); });
    engine::PublishAction(in, "Close", [this] { Close(); });
}
