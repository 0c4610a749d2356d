#include "game/ui/FocusPause.hpp"

#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/services/SoundManager.hpp"

namespace {
// The pause button's tap, made for the player: everything the tap does but the click.
void TapForThePlayer(engine::Button& button) {
    SoundManager::QuietClicks quiet;
    button.Tap();
}
} // namespace

void FocusPause::OnApplicationPause(bool paused) {
    engine::Button* button = pauseButton.Get();
    if (paused) {
        if (m_pausedByFocus || !button || !button->IsInteractable() || engine::Time::TimeScale() == 0) return;
        TapForThePlayer(*button);
        m_pausedByFocus = engine::Time::TimeScale() == 0;
        return;
    }
    if (!m_pausedByFocus) return;
    m_pausedByFocus = false;
    // Still paused as it left it (nothing else resumed the match meanwhile): resume the same way.
    if (button && button->IsInteractable() && engine::Time::TimeScale() == 0) TapForThePlayer(*button);
}

void FocusPause::Inspect(engine::Inspector& in) {
    engine::Publish(in, "pauseButton", pauseButton);
    engine::PublishComputed(in, "pausedByFocus", [this] { return m_pausedByFocus; });
    engine::PublishAction(in, "OnApplicationPause", [this](bool paused) { OnApplicationPause(paused); });
}
