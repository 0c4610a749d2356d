/*
 * Drives the match HUD in both modes, with isGhost choosing between them. Start() wires buttons,
 * sets roomId and starts the parts the mode uses; Update() then feeds those parts the frame time
 * and a player looked up once. Button handlers pass the tap to a part, a controller or a rewarded
 * ad, whose callback looks the player up afresh. Leaving takes two steps: the exit box opens
 * first, and the pause follows after a delay unless the box was closed meanwhile.
 */
#include "game/ui/GamePlayPanel.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/ui/ButtonActions.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GhostUpgradePanel.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"

namespace {

// These texts are also the keys passed to KYRLocalizationSystem::GetText(), line breaks and spaces
// included, so editing the wording changes the key that is looked up.
constexpr const char* kAttackingText = "The ghost is attacking.\nGet into bed as soon as possible.";
constexpr const char* kWaitBackText = "Hurry up and grow. \n It will come back again ....";
constexpr const char* kStartModeText = "Players are asleep, go devour their dreams!";

void HudClick() {
    buttons::PlayClick();
}
using buttons::PlayClickAnim;
using buttons::ShowAdsError;
using buttons::Wire;

// Accepts null, so callers can pass the result of Ref::Get() straight in.
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

} // namespace

void GamePlayPanel::Show() {
    KYRView::Show();
    gameObject().SetActive(true);
}

void GamePlayPanel::Hide() {
    KYRView::Hide();
    gameObject().SetActive(false);
}

void GamePlayPanel::Destroy() {
    KYRView::Destroy();
}

// The doubler works for the ghost's id in the second mode and for the panel's own roomId in the
// first.
const std::string& GamePlayPanel::DoublerPlayerId() const {
    return isGhost ? hud::RoomPlayer::GhostId() : roomId;
}

KYRPlayer* GamePlayPanel::DoublerPlayer(KYRPlayer* roomIdPlayer) {
    const std::string& id = DoublerPlayerId();
    // When both ids agree, the player already found by the caller is reused and no second lookup
    // is made; otherwise m_doublerPlayer is asked for the other id.
    return id == roomId ? roomIdPlayer : m_doublerPlayer.Get(id);
}

void GamePlayPanel::Start() {
    Wire(exitButton, this, &GamePlayPanel::OnExitButtonClick);
    Wire(pauseButton, this, &GamePlayPanel::OnPauseButtonClick);
    Wire(resumeButton, this, &GamePlayPanel::OnResumeButtonClick);
    m_doubler.Start();
    // roomId is assigned in both branches, so a value set in the scene does not outlive Start():
    // it becomes "1" in the first mode and "-1" in the second. The ad callbacks later find their
    // player by it.
    if (!isGhost) {
        roomId = "1";
        m_service.Reset();
        m_gift.RefreshText();
        Wire(AdsPlusCoinButton, this, &GamePlayPanel::OnAdsPlusCoinButtonClick);
        StartPersonNotitext(true);
    } else {
        // Must come before m_opening.Begin(), because the opening countdown holds the stick back
        // and an inactive stick would be missed by the search.
        joystick = engine::FindObjectOfType<engine::Joystick>();
        roomId = "-1";
        m_awake.Start();
        Wire(UpgradeGhostButton, this, &GamePlayPanel::OnUpgradeGhostButtonClick);
        m_opening.Begin();
    }
}

void GamePlayPanel::Update() {
    m_pause.Update(); // a resume from elsewhere
    // While the time scale is 0 this is 0 too: the parts below are still called each frame, but no
    // time passes for them.
    const float dt = engine::Time::DeltaTime();
    KYRPlayer* player = RoomIdPlayer(); // looked up once per frame; nothing below changes the registry
    if (!isGhost) {
        m_service.Update(dt);
        m_counts.Update(player);
    } else {
        m_awake.Update(dt, player);
    }
    m_doubler.Update(dt, DoublerPlayer(player));
}

// ---- texts ------------------------------------------------------------------------------------

void GamePlayPanel::UpdateCoinCountText(int coinCount) {
    // Goes through m_counts, which Update() also feeds in the first mode, so both routes to the
    // coin text meet in one part.
    m_counts.ShowCoins(coinCount);
}

void GamePlayPanel::UpdateEnergyCountText(int energyCount) {
    m_counts.ShowEnergy(energyCount);
}

// One label serves all three person lines, so the latest call decides both text and visibility.
// Passing false through any of the three callers hides the line on show, even if another caller
// put it there.
void GamePlayPanel::SetPersonLine(const char* key, bool isActive) {
    engine::Label* l = personNotiText.Get();
    if (!l) return;
    l->text = key;
    l->gameObject().SetActive(isActive);
    // The English text is the key; a translation is not itself a key, so this is idempotent.
    l->text = KYRLocalizationSystem::GetText(l->text);
}

void GamePlayPanel::StartPersonNotitext(bool isActive) {
    SetPersonLine(kAttackingText, isActive);
}

void GamePlayPanel::ShowPersonNotiWhenGhostWaitBack(bool isActive) {
    SetPersonLine(kWaitBackText, isActive);
}

void GamePlayPanel::ShowPersonNotiWhenGhostStartMode(bool isActive) {
    SetPersonLine(kStartModeText, isActive);
}

// The container may still be hidden when the label is needed, as ShowGhostNotification() writes
// the text before showing it; the true argument lets the search include inactive children.
engine::Label* GamePlayPanel::GhostNotiLabel() const {
    engine::GameObject* container = ghostNotiContainer.Get();
    return container ? container->GetComponentInChildren<engine::Label>(true) : nullptr;
}

// The text given is treated as a localization key: it is written as it stands and replaced by its
// translation within the same call. Without a label the container is still shown.
void GamePlayPanel::ShowGhostNotification(const std::string& text) {
    engine::Label* l = GhostNotiLabel();
    if (l) l->text = text;
    SetShown(ghostNotiContainer.Get(), true);
    if (l) l->text = KYRLocalizationSystem::GetText(l->text);
}

void GamePlayPanel::HideGhostNotification() {
    SetShown(ghostNotiContainer.Get(), false);
}

void GamePlayPanel::UpdateGhostPlayCountText(int count) {
    // The total is fixed text and the count is not clamped: 3 reads "3/99".
    if (engine::Label* l = ghostPlayCountText.Get()) l->text = std::to_string(count) + "/99";
}

void GamePlayPanel::ShowCountDownPanel(bool isActive) {
    SetShown(CountDownPanel.Get(), isActive);
}

void GamePlayPanel::UpdateCountDownText(float time) {
    // Rounds to the nearest second, not up: 2.6 reads "3", 2.4 reads "2", and 0.4 already reads
    // "0" with time still left.
    if (engine::Label* l = countDownText.Get()) l->text = std::to_string(std::lround(time));
}

// Toggles without the click sound; the player's own tap comes through OnPauseButtonClick().
void GamePlayPanel::OnClickPauseGame() {
    m_pause.Toggle();
}

void GamePlayPanel::SetPaused(bool paused) {
    m_pause.SetPaused(paused);
}

void GamePlayPanel::OnResumeButtonClick() {
    HudClick();
    // An explicit false instead of a toggle, so a double tap on resume asks for the same state
    // twice and does not request a pause.
    SetPaused(false);
}

// ---- exit and pause ---------------------------------------------------------------------------

void GamePlayPanel::OnExitButtonClick() {
    HudClick();
    PlayClickAnim(exitButton);
    StartRoutine(WaitToShowExitPanel());
}

engine::Routine GamePlayPanel::WaitToShowExitPanel() {
    // Held as a Ref because the routine outlives this frame: the panel may be destroyed during the
    // wait, and a raw pointer kept across it could dangle.
    engine::Ref<ExitPanel> exit;
    int closes = 0;
    if (engine::GameObject* go = exitPanel.Get()) exit = go->GetComponent<ExitPanel>();
    if (ExitPanel* e = exit.Get()) {
        engine::GameObject* box = e->exitContainer.Get();
        SetShown(box, true);
        // The box's fade-in runs on the match's clock: over a paused match it would stay unseen
        // (and its buttons tappable blind), so it shows at once.
        if (engine::Time::TimeScale() == 0 && box)
            if (auto* animator = box->GetComponent<engine::Animator>()) animator->Play("Idle");
        // Remembers how often the box had been closed when it opened. Opened at 2 and cancelled,
        // the count is 3 after the delay, and the pause is skipped. The box's active flag would
        // not do: it stays active during its closing animation, and a box closed and reopened
        // within the delay would look untouched. With the count, the older routine ends and only
        // the newer one pauses.
        closes = e->CloseCount();
    }
    // This wait runs on scaled time. Over a paused match it does not advance until something
    // resumes the match; if that is the box's own Cancel or Exit, the count has changed by then
    // and the routine ends without pausing again.
    co_await engine::WaitForSeconds(kExitPauseDelay);
    // A box closed (cancel or exit) within the delay has already resumed the game: pausing now
    // would freeze the match, or the home scene it is leaving for, with nothing left to resume it.
    if (ExitPanel* e = exit.Get(); e && e->CloseCount() != closes) co_return;
    // Also reached when no ExitPanel was found: with no count to compare, the pause goes ahead.
    if (isGhost) {
        if (GameControlerMode2* controller = GameControlerMode2::Instance()) controller->PauseGame();
    } else {
        if (KYRGameController* controller = KYRGameController::Instance()) controller->PauseGame();
    }
}

void GamePlayPanel::OnPauseButtonClick() {
    HudClick();
    m_pause.OnButtonTap();
}

// ---- income doubler and coin gift -------------------------------------------------------------

void GamePlayPanel::OnAdsIncomeX2ButtonClick() {
    HudClick();
    PlayClickAnim(AdsIncomeX2Button);
    // The reward arrives through a callback, possibly after the HUD is gone. The callback
    // therefore holds a Ref, and it finds the player by roomId when it fires instead of keeping a
    // pointer from the moment of the tap.
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GamePlayPanel>(this)] {
            GamePlayPanel* p = self.Get();
            if (!p) return;
            p->m_doubler.Reward(hud::RoomPlayer::Find(p->roomId));
        },
        ShowAdsError);
}

void GamePlayPanel::OnAdsPlusCoinButtonClick() {
    PlayClickAnim(AdsPlusCoinButton);
    HudClick();
    // Nothing is granted at the tap; m_gift receives its player only inside the reward callback,
    // under the same lifetime rule as the income ad.
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GamePlayPanel>(this)] {
            GamePlayPanel* p = self.Get();
            if (!p) return;
            p->m_gift.Reward(hud::RoomPlayer::Find(p->roomId));
        },
        ShowAdsError);
}

// ---- door service -----------------------------------------------------------------------------

void GamePlayPanel::OnServiceButtonClick() {
    m_service.OnTap();
}

// ---- awake skill ------------------------------------------------------------------------------

void GamePlayPanel::OnAwakeButtonClick() {
    HudClick();
    PlayClickAnim(AwakeButton);
    // The free use takes effect at once, with the player looked up at the tap; the ad route below
    // reaches m_awake through a different call.
    m_awake.OnFreeUse(RoomIdPlayer());
}

// Unlike the free use, the click and the button animation wait for the reward, so they mark the
// payout and not the tap. If the HUD is gone by then, the callback returns before any of them.
void GamePlayPanel::OnAwakeButtonClickWithAds() {
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GamePlayPanel>(this)] {
            GamePlayPanel* p = self.Get();
            if (!p) return;
            HudClick();
            p->m_awake.OnAdReward(p->RoomIdPlayer());
            PlayClickAnim(p->AwakeButton);
        },
        ShowAdsError);
}

// ---- upgrade ghost ----------------------------------------------------------------------------

void GamePlayPanel::OnUpgradeGhostButtonClick() {
    HudClick();
    PlayClickAnim(UpgradeGhostButton);
    // The directory and the panel may each be absent; the tap then has only its sound and
    // animation. Otherwise activating the object is all that is done here to open the panel.
    GameGUIManager* gui = GameGUIManager::Instance();
    if (GhostUpgradePanel* panel = gui ? gui->ghostUpgradePanel.Get() : nullptr)
        panel->gameObject().SetActive(true);
}

// ---- inspector --------------------------------------------------------------------------------

void GamePlayPanel::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    engine::Publish(in, "exitButton", exitButton);
    engine::Publish(in, "pauseButton", pauseButton);
    engine::Publish(in, "AdsIncomeX2Button", AdsIncomeX2Button);
    engine::Publish(in, "coinCountText", coinCountText);
    engine::Publish(in, "energyCountText", energyCountText);
    engine::Publish(in, "exitPanel", exitPanel);
    engine::Publish(in, "AdsPlusCoinButton", AdsPlusCoinButton);
    engine::Publish(in, "adsPlusCoinText", adsPlusCoinText);
    engine::Publish(in, "serviceButton", serviceButton);
    engine::Publish(in, "serviceCountText", serviceCountText);
    engine::Publish(in, "serviceImageChild", serviceImageChild);
    engine::Publish(in, "CountDownPanel", CountDownPanel);
    engine::Publish(in, "countDownText", countDownText);
    engine::Publish(in, "personNotiText", personNotiText);
    engine::Publish(in, "ghostNotiContainer", ghostNotiContainer);
    engine::Publish(in, "ghostPlayCountText", ghostPlayCountText);
    engine::Publish(in, "AwakeButton", AwakeButton);
    engine::Publish(in, "UpgradeGhostButton", UpgradeGhostButton);
    engine::Publish(in, "isGhost", isGhost);
    engine::Publish(in, "roomId", roomId);
    engine::Publish(in, "coinPlus", coinPlus);
    engine::Publish(in, "timeToServiceDoor", timeToServiceDoor);
    engine::Publish(in, "timeToUnableService", timeToUnableService);
    engine::Publish(in, "timeToServiceDoorTemp", timeToServiceDoorTemp);
    engine::Publish(in, "isServiceButtonClicked", isServiceButtonClicked);
    engine::Publish(in, "timeToUnableIncome", timeToUnableIncome);
    engine::Publish(in, "timeToUnableAwakeBtn", timeToUnableAwakeBtn);
    engine::Publish(in, "timeToUnableAwake", timeToUnableAwake);
    engine::Publish(in, "isCountDownFinish", isCountDownFinish);
    engine::Publish(in, "joystick", joystick);
    engine::Publish(in, "pausePanel", pausePanel);
    engine::Publish(in, "resumeButton", resumeButton);
    engine::Publish(in, "pauseTogglesTime", pauseTogglesTime);
    // Computed on each read, so the inspector sees the present state of m_pause and not a copy;
    // changes go through the SetPaused action.
    engine::PublishComputed(in, "isPaused", [this] { return m_pause.IsPaused(); });
    engine::PublishAction(in, "SetPaused", [this](bool paused) { SetPaused(paused); });
    engine::PublishAction(in, "OnResumeButtonClick", [this] { OnResumeButtonClick(); });

    // The actions capture a raw this, unlike the ad callbacks, so they may be invoked only while
    // the panel exists. They call the same methods as the game does, with the same sounds, ads and
    // delays.
    engine::PublishAction(in, "UpdateCoinCountText", [this](int n) { UpdateCoinCountText(n); });
    engine::PublishAction(in, "UpdateEnergyCountText", [this](int n) { UpdateEnergyCountText(n); });
    engine::PublishAction(in, "StartPersonNotitext", [this](bool on) { StartPersonNotitext(on); });
    engine::PublishAction(in, "ShowPersonNotiWhenGhostWaitBack",
                          [this](bool on) { ShowPersonNotiWhenGhostWaitBack(on); });
    engine::PublishAction(in, "ShowPersonNotiWhenGhostStartMode",
                          [this](bool on) { ShowPersonNotiWhenGhostStartMode(on); });
    engine::PublishAction(in, "ShowGhostNotification",
                          [this](std::string text) { ShowGhostNotification(text); });
    engine::PublishAction(in, "HideGhostNotification", [this] { HideGhostNotification(); });
    engine::PublishAction(in, "UpdateGhostPlayCountText",
                          [this](int count) { UpdateGhostPlayCountText(count); });
    engine::PublishAction(in, "ShowCountDownPanel", [this](bool on) { ShowCountDownPanel(on); });
    engine::PublishAction(in, "UpdateCountDownText", [this](float time) { UpdateCountDownText(time); });
    engine::PublishAction(in, "OnClickPauseGame", [this] { OnClickPauseGame(); });
    engine::PublishAction(in, "OnExitButtonClick", [this] { OnExitButtonClick(); });
    engine::PublishAction(in, "OnPauseButtonClick", [this] { OnPauseButtonClick(); });
    engine::PublishAction(in, "OnAdsIncomeX2ButtonClick", [this] { OnAdsIncomeX2ButtonClick(); });
    engine::PublishAction(in, "OnAdsPlusCoinButtonClick", [this] { OnAdsPlusCoinButtonClick(); });
    engine::PublishAction(in, "OnServiceButtonClick", [this] { OnServiceButtonClick(); });
    engine::PublishAction(in, "OnAwakeButtonClick", [this] { OnAwakeButtonClick(); });
    engine::PublishAction(in, "OnAwakeButtonClickWithAds", [this] { OnAwakeButtonClickWithAds(); });
    engine::PublishAction(in, "OnUpgradeGhostButtonClick", [this] { OnUpgradeGhostButtonClick(); });
}
