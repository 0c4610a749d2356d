/*
 * Runs a selection from opening to closing. Opening shows the content, hides the joystick and
 * pauses the game after a delay; a choice is applied through the virtual ApplyChoice, and Closing
 * brings back the joystick and the HUD. `m_hasChosen` links the two routines, which can overlap
 * when the player chooses early. Ad buttons only reveal further choice buttons; they choose
 * nothing themselves.
 */
#include "game/ui/ChoosePlayerPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/ChoosePlayer.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/KYRView.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"

namespace {
void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
} // namespace

void ChoosePlayerPanel::OnEnable() {
    // The opening runs once per panel: enabling the object again neither locks the choices nor
    // pauses the match.
    if (m_opened) return;
    m_opened = true;
    StartRoutine(Opening());
}

engine::Routine ChoosePlayerPanel::Opening() {
    // Starts at 1, so the first choice is left as the scene has it and the others wait for their
    // ads.
    for (size_t i = 1; i < chooseButtons.size(); ++i)
        SetShown(chooseButtons[i], false);
    SetShown(content, true);
    SetShown(joystick, false); // nothing to steer until a character is chosen
    co_await engine::WaitForSeconds(kPauseAfter);
    // Only while nobody has chosen yet: a choice within that second already resumed the game and
    // closed the panel, and pausing then would freeze the match with nothing left to resume it.
    if (!m_hasChosen) engine::Time::SetTimeScale(0);
}

void ChoosePlayerPanel::ChoosePlayerOnClick(int index) {
    Click();
    // Set before the choice is applied, so an Opening still waiting will see it and not pause.
    m_hasChosen = true;
    ApplyChoice(index);
    StartRoutine(Closing());
}

void ChoosePlayerPanel::ApplyChoice(int index) {
    if (ChoosePlayer* chooser = choosePlayer.Get()) chooser->ChoosePlayerIndex(index);
}

void ChoosePlayerPanel::ChooseAdsOnClick(int index) {
    Click();
    // Ad buttons are offset by one from the choices they unlock: ad button 0 reveals choice button
    // 1. With three choice buttons, index 1 gives 2 and passes, while index 2 gives 3 and is
    // refused.
    const size_t unlocks = static_cast<size_t>(index) + 1;
    if (index < 0 || unlocks >= chooseButtons.size() ||
        static_cast<size_t>(index) >= chooseButtonsAds.size()) {
        engine::Log::Error(
            "{}: ad button {} has no choice button {} to unlock ({} choice buttons, {} ad buttons)",
            gameObject().Path(), index, index + 1, chooseButtons.size(), chooseButtonsAds.size());
        return;
    }
    // The reward can arrive after the panel is gone, so the callback holds a Ref and tests it
    // before touching the buttons.
    engine::Ref<ChoosePlayerPanel> self(this);
    KYRAds::ShowRewardAds(
        [self, index] {
            if (!self) return;
            SetShown(self->chooseButtons[static_cast<size_t>(index) + 1], true);
            SetShown(self->chooseButtonsAds[static_cast<size_t>(index)], false);
        },
        [] {
            if (LoadAdsErrorBanner* banner = LoadAdsErrorBanner::Instance()) banner->ShowAdsError();
        });
}

engine::Routine ChoosePlayerPanel::Closing() {
    KYRView::PlayHide(content.Get());
    // Unscaled, so the wait for the hide animation does not depend on the time scale.
    co_await engine::WaitForSecondsRealtime(kHideTime);
    SetShown(content, false);
    SetShown(joystick, true);
    if (GamePlayPanel* hud = KYRViewManagement::GetView<GamePlayPanel>()) hud->Show();
}

void ChoosePlayerPanel::Inspect(engine::Inspector& in) {
    engine::Publish(in, "choosePlayer", choosePlayer);
    engine::Publish(in, "joystick", joystick);
    engine::Publish(in, "chooseButtons", chooseButtons, false);
    engine::Publish(in, "chooseButtonsAds", chooseButtonsAds, false);
    engine::Publish(in, "content", content);
    engine::PublishComputed(in, "hasChosen", [this] { return m_hasChosen; });
    engine::PublishAction(in, "ChoosePlayerOnClick", [this](int index) { ChoosePlayerOnClick(index); });
    engine::PublishAction(in, "ChooseAdsOnClick", [this](int index) { ChooseAdsOnClick(index); });
}
