/*
 * Turns taps, frame time and outside calls into work for the door service, doubler, gift and count
 * parts, which use this panel's public fields as shared state. The first enabling wires the
 * buttons, and from then on each frame advances the doubler and, without `isGhost`, the service. A
 * tap on an ad button only asks for the ad; the reward comes in a later callback that looks up the
 * panel and the player afresh.
 */
#include "game/ui/GamePlayPanelMode2.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/ui/ButtonActions.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/PauseButton.hpp"

namespace {
template <class T> void WriteLabel(const engine::Ref<T>& label, const std::string& text) {
    if (T* l = label.Get()) l->text = text;
}
void ShowObject(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
} // namespace

// Returns a reference, not a copy, so without `isGhost` it follows later changes of roomId.
const std::string& GamePlayPanelMode2::DoublerPlayerId() const {
    return isGhost ? hud::RoomPlayer::GhostId() : roomId;
}

void GamePlayPanelMode2::OnEnable() {
    // Enabling can happen many times; the flag keeps a later one from resetting the service and
    // wiring the buttons again.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    m_service.Reset();
    buttons::Wire(exitButton, this, &GamePlayPanelMode2::OnExitButtonClick);
    buttons::Wire(pauseButton, this, &GamePlayPanelMode2::OnPauseButtonClick);
    buttons::Wire(AdsPlusCoinButton, this, &GamePlayPanelMode2::OnAdsPlusCoinButtonClick);
    // The doubler and the service got their tap handlers at construction, which is why neither
    // button is wired above.
    m_doubler.Start();
    m_gift.RefreshText();
    StartPersonNotitext(true);
}

void GamePlayPanelMode2::Update() {
    const float dt = engine::Time::DeltaTime();
    KYRPlayer* player = nullptr;
    if (!isGhost) {
        // Needs no player, so it advances even when none is registered under roomId.
        m_service.Update(dt);
        player = m_roomPlayer.Get(roomId);
        m_counts.Update(player);
    }
    // Without isGhost the doubler works on the same player (no second look-up).
    m_doubler.Update(dt, isGhost ? m_doublerPlayer.Get(DoublerPlayerId()) : player);
}

void GamePlayPanelMode2::UpdateCoinCountText(int coinCount) {
    m_counts.ShowCoins(coinCount);
}
void GamePlayPanelMode2::UpdateEnergyCountText(int energyCount) {
    m_counts.ShowEnergy(energyCount);
}

// The text is written even when the line is being hidden. Both public callers share this one line,
// so the latest call decides whether it shows.
void GamePlayPanelMode2::SetPersonLine(bool isActive) {
    WriteLabel(personNotiText, kAttackingText);
    if (engine::Label* l = personNotiText.Get()) l->gameObject().SetActive(isActive);
}
void GamePlayPanelMode2::StartPersonNotitext(bool isActive) {
    SetPersonLine(isActive);
}
void GamePlayPanelMode2::ShowPersonNotiWhenGhostWaitBack(bool isActive) {
    SetPersonLine(isActive);
}

void GamePlayPanelMode2::ShowGhostNotification(const std::string& text) {
    engine::GameObject* container = ghostNotiContainer.Get();
    if (!container) return;
    if (auto* l = container->GetComponentInChildren<engine::Label>(true)) l->text = text;
    container->SetActive(true);
}
void GamePlayPanelMode2::HideGhostNotification() {
    ShowObject(ghostNotiContainer.Get(), false);
}
void GamePlayPanelMode2::UpdateGhostPlayCountText(int count) {
    // No upper limit is applied: 100 gives "100/99".
    WriteLabel(ghostPlayCountText, std::to_string(count) + "/99");
}
void GamePlayPanelMode2::ShowCountDownPanel(bool isActive) {
    ShowObject(CountDownPanel.Get(), isActive);
}
void GamePlayPanelMode2::UpdateCountDownText(float time) {
    // Rounds to the nearest number, so 2.5 shows 3 and 0.4 already shows 0 while time is left.
    WriteLabel(countDownText, std::to_string(std::lround(time)));
}
// Any scale other than 0 counts as running, and the old value isn't kept: 0.5 goes to 0, then to
// 1. The pause icon isn't touched.
void GamePlayPanelMode2::OnClickPauseGame() {
    engine::Time::SetTimeScale(engine::Time::TimeScale() != 0 ? 0.0f : 1.0f);
}

void GamePlayPanelMode2::OnExitButtonClick() {
    buttons::PlayClick();
    buttons::PlayClickAnim(exitButton);
    // Only the box inside is switched on; the exitPanel object keeps its own active state.
    if (engine::GameObject* go = exitPanel.Get())
        if (ExitPanel* e = go->GetComponent<ExitPanel>()) ShowObject(e->exitContainer.Get(), true);
    if (KYRGameController* controller = KYRGameController::Instance()) controller->PauseGame();
}

// Changes the icon only; the time scale stays as it is, since OnClickPauseGame isn't called from
// here.
void GamePlayPanelMode2::OnPauseButtonClick() {
    buttons::PlayClick();
    if (engine::Button* b = pauseButton.Get())
        if (PauseButton* look = b->gameObject().GetComponent<PauseButton>()) look->ChangeSprite();
}

void GamePlayPanelMode2::OnAdsIncomeX2ButtonClick() {
    buttons::PlayClick();
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GamePlayPanelMode2>(this)] {
            GamePlayPanelMode2* p = self.Get();
            if (!p) return;
            p->m_doubler.Reward(hud::RoomPlayer::Find(p->DoublerPlayerId()));
        },
        buttons::ShowAdsError);
}

void GamePlayPanelMode2::OnAdsPlusCoinButtonClick() {
    buttons::PlayClick();
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GamePlayPanelMode2>(this)] {
            GamePlayPanelMode2* p = self.Get();
            if (!p) return;
            // Goes to roomId even with `isGhost`, unlike the doubler's reward.
            p->m_gift.Reward(hud::RoomPlayer::Find(p->roomId));
        },
        buttons::ShowAdsError);
}

void GamePlayPanelMode2::OnServiceButtonClick() {
    m_service.OnTap();
}

void GamePlayPanelMode2::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    engine::Publish(in, "exitButton", exitButton);
    engine::Publish(in, "pauseButton", pauseButton);
    engine::Publish(in, "AdsIncomeX2Button", AdsIncomeX2Button);
    engine::Publish(in, "AdsPlusCoinButton", AdsPlusCoinButton);
    engine::Publish(in, "adsPlusCoinText", adsPlusCoinText);
    engine::Publish(in, "serviceButton", serviceButton);
    engine::Publish(in, "serviceCountText", serviceCountText);
    engine::Publish(in, "serviceImageChild", serviceImageChild);
    engine::Publish(in, "coinCountText", coinCountText);
    engine::Publish(in, "energyCountText", energyCountText);
    engine::Publish(in, "exitPanel", exitPanel);
    engine::Publish(in, "CountDownPanel", CountDownPanel);
    engine::Publish(in, "countDownText", countDownText);
    engine::Publish(in, "personNotiText", personNotiText);
    engine::Publish(in, "ghostNotiContainer", ghostNotiContainer);
    engine::Publish(in, "ghostPlayCountText", ghostPlayCountText);
    engine::Publish(in, "coinPlus", coinPlus);
    engine::Publish(in, "timeToServiceDoor", timeToServiceDoor);
    engine::Publish(in, "timeToUnableService", timeToUnableService);
    engine::Publish(in, "timeToServiceDoorTemp", timeToServiceDoorTemp);
    engine::Publish(in, "roomId", roomId);
    engine::Publish(in, "isServiceButtonClicked", isServiceButtonClicked);
    engine::Publish(in, "timeToUnableIncome", timeToUnableIncome);
    engine::Publish(in, "isGhost", isGhost);
    // These capture the bare `this`, so they may be called only while the panel exists.
    engine::PublishAction(in, "OnExitButtonClick", [this] { OnExitButtonClick(); });
    engine::PublishAction(in, "OnAdsIncomeX2ButtonClick", [this] { OnAdsIncomeX2ButtonClick(); });
    engine::PublishAction(in, "OnAdsPlusCoinButtonClick", [this] { OnAdsPlusCoinButtonClick(); });
    engine::PublishAction(in, "OnServiceButtonClick", [this] { OnServiceButtonClick(); });
}
