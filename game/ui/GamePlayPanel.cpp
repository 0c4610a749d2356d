#include "game/ui/GamePlayPanel.hpp"

#include <algorithm>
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
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/AwakeButton.hpp"
#include "game/ui/ButtonActions.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GhostUpgradePanel.hpp"
#include "game/ui/HudTimers.hpp"
#include "game/ui/Imcomex2Button.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"
#include "game/ui/PauseButton.hpp"

namespace {

constexpr const char* kAttackingText = "The ghost is attacking.\nGet into bed as soon as possible.";
constexpr const char* kWaitBackText = "Hurry up and grow. \n It will come back again ....";
constexpr const char* kStartModeText = "Players are asleep, go devour their dreams!";

void HudClick() {
    buttons::PlayClick();
}
using buttons::PlayClickAnim;
using buttons::ShowAdsError;
using buttons::Unwire;
using buttons::Wire;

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

KYRPlayer* GamePlayPanel::Player(const std::string& id) const {
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    return players ? players->GetPlayer(id) : nullptr;
}

void GamePlayPanel::Start() {
    Wire(exitButton, this, &GamePlayPanel::OnExitButtonClick);
    Wire(pauseButton, this, &GamePlayPanel::OnPauseButtonClick);
    Wire(resumeButton, this, &GamePlayPanel::OnResumeButtonClick);
    SetIncomeHandler(true);
    timeToUnableIncome = -1;
    if (!isGhost) {
        roomId = "1";
        timeToUnableService = -1;
        RefreshCoinPlusText();
        Wire(AdsPlusCoinButton, this, &GamePlayPanel::OnAdsPlusCoinButtonClick);
        StartPersonNotitext(true);
    } else {
        joystick = engine::FindObjectOfType<engine::Joystick>();
        roomId = "-1";
        timeToUnableAwake = -1;
        SetAwakeHandler(AwakeHandler::Free);
        Wire(UpgradeGhostButton, this, &GamePlayPanel::OnUpgradeGhostButtonClick);
        StartRoutine(GhostStart());
    }
}

void GamePlayPanel::Update() {
    if (m_paused && engine::Time::TimeScale() != 0) ShowPaused(false); // resumed elsewhere
    const float dt = engine::Time::DeltaTime();
    if (!isGhost) {
        ServiceLogic(dt);
        if (KYRPlayer* p = Player(roomId)) {
            UpdateCoinCountText(p->money);
            UpdateEnergyCountText(p->energy);
        }
    } else {
        AwakeLogic(dt);
    }
    IncomeLogic(dt);
}

// ---- texts ------------------------------------------------------------------------------------

void GamePlayPanel::UpdateCoinCountText(int coinCount) {
    if (engine::Label* l = coinCountText.Get()) l->text = std::to_string(coinCount);
}

void GamePlayPanel::UpdateEnergyCountText(int energyCount) {
    if (engine::Label* l = energyCountText.Get()) l->text = std::to_string(energyCount);
}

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

engine::Label* GamePlayPanel::GhostNotiLabel() const {
    engine::GameObject* container = ghostNotiContainer.Get();
    return container ? container->GetComponentInChildren<engine::Label>(true) : nullptr;
}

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
    if (engine::Label* l = ghostPlayCountText.Get()) l->text = std::to_string(count) + "/99";
}

void GamePlayPanel::ShowCountDownPanel(bool isActive) {
    SetShown(CountDownPanel.Get(), isActive);
}

void GamePlayPanel::UpdateCountDownText(float time) {
    if (engine::Label* l = countDownText.Get()) l->text = std::to_string(std::lround(time));
}

void GamePlayPanel::RefreshCoinPlusText() {
    if (engine::Label* l = adsPlusCoinText.Get())
        l->text = std::to_string(coinPlus) + " " + KYRLocalizationSystem::GetText("coins");
}

void GamePlayPanel::OnClickPauseGame() {
    SetPaused(engine::Time::TimeScale() != 0);
}

void GamePlayPanel::SetPaused(bool paused) {
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    ShowPaused(paused);
}

void GamePlayPanel::ShowPaused(bool paused) {
    m_paused = paused;
    SetShown(pausePanel.Get(), paused);
    if (!pauseTogglesTime) return; // the icon cycles on its own
    if (engine::Button* b = pauseButton.Get())
        if (PauseButton* look = b->gameObject().GetComponent<PauseButton>()) look->ShowPaused(paused);
}

void GamePlayPanel::OnResumeButtonClick() {
    HudClick();
    SetPaused(false);
}

// ---- exit and pause ---------------------------------------------------------------------------

void GamePlayPanel::OnExitButtonClick() {
    HudClick();
    PlayClickAnim(exitButton);
    StartRoutine(WaitToShowExitPanel());
}

engine::Routine GamePlayPanel::WaitToShowExitPanel() {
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
        closes = e->CloseCount();
    }
    co_await engine::WaitForSeconds(kExitPauseDelay);
    // A box closed (cancel or exit) within the delay has already resumed the game: pausing now
    // would freeze the match, or the home scene it is leaving for, with nothing left to resume it.
    if (ExitPanel* e = exit.Get(); e && e->CloseCount() != closes) co_return;
    if (isGhost) {
        if (GameControlerMode2* controller = GameControlerMode2::Instance()) controller->PauseGame();
    } else {
        if (KYRGameController* controller = KYRGameController::Instance()) controller->PauseGame();
    }
}

void GamePlayPanel::OnPauseButtonClick() {
    HudClick();
    if (pauseTogglesTime) {
        PlayClickAnim(pauseButton);
        OnClickPauseGame();
        return;
    }
    if (engine::Button* b = pauseButton.Get())
        if (PauseButton* look = b->gameObject().GetComponent<PauseButton>()) look->ChangeSprite();
}

// ---- income doubler ---------------------------------------------------------------------------

void GamePlayPanel::SetIncomeHandler(bool wired) {
    if (wired && m_incomeListener == 0)
        m_incomeListener = Wire(AdsIncomeX2Button, this, &GamePlayPanel::OnAdsIncomeX2ButtonClick);
    else if (!wired)
        Unwire(AdsIncomeX2Button, m_incomeListener);
}

void GamePlayPanel::IncomeLook(bool active) {
    Imcomex2Button* look = HudTimers::ShowIncomeLook(*this, active);
    if (!look) return;
    look->ShowTimeLeft(active ? -1 : std::max(0.0f, timeToUnableIncome));
}

void GamePlayPanel::OnAdsIncomeX2ButtonClick() {
    HudClick();
    PlayClickAnim(AdsIncomeX2Button);
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GamePlayPanel>(this)] {
            GamePlayPanel* p = self.Get();
            if (!p) return;
            HudTimers::IncomeReward(*p, p->Player(p->roomId));
        },
        ShowAdsError);
}

void GamePlayPanel::IncomeLogic(float dt) {
    HudTimers::Income(*this, dt, Player(isGhost ? "-1" : roomId));
}

// ---- coin gift --------------------------------------------------------------------------------

void GamePlayPanel::OnAdsPlusCoinButtonClick() {
    PlayClickAnim(AdsPlusCoinButton);
    HudClick();
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GamePlayPanel>(this)] {
            GamePlayPanel* p = self.Get();
            if (!p) return;
            HudTimers::GiftReward(*p, p->Player(p->roomId));
        },
        ShowAdsError);
}

// ---- door service -----------------------------------------------------------------------------

void GamePlayPanel::SetServiceHandler(bool wired) {
    if (wired && m_serviceListener == 0)
        m_serviceListener = Wire(serviceButton, this, &GamePlayPanel::OnServiceButtonClick);
    else if (!wired)
        Unwire(serviceButton, m_serviceListener);
}

void GamePlayPanel::ServiceDial(bool shown) {
    if (engine::Image* dial = serviceImageChild.Get()) dial->gameObject().SetActive(shown);
    if (engine::Label* l = serviceCountText.Get()) l->gameObject().SetActive(shown);
}

void GamePlayPanel::OnServiceButtonClick() {
    HudClick();
    PlayClickAnim(serviceButton);
    isServiceButtonClicked = true;
    timeToUnableService = kServiceCooldown;
    ServiceDial(true);
    // The cooldown starts now: a second tap before the next frame must not restart it.
    SetServiceHandler(false);
}

void GamePlayPanel::ServiceLogic(float dt) {
    HudTimers::Service(*this, dt);
}

// ---- awake skill ------------------------------------------------------------------------------

void GamePlayPanel::SetAwakeHandler(AwakeHandler handler) {
    if (handler == m_awakeHandler && (handler == AwakeHandler::None || m_awakeListener != 0)) return;
    Unwire(AwakeButton, m_awakeListener);
    m_awakeHandler = handler;
    if (handler == AwakeHandler::Free)
        m_awakeListener = Wire(AwakeButton, this, &GamePlayPanel::OnAwakeButtonClick);
    else if (handler == AwakeHandler::Ads)
        m_awakeListener = Wire(AwakeButton, this, &GamePlayPanel::OnAwakeButtonClickWithAds);
}

void GamePlayPanel::SetAwake(bool isActive) {
    if (auto* ghost = dynamic_cast<KYRGhostPlayer*>(Player(roomId))) ghost->GhostAwakeEnableState(isActive);
}

void GamePlayPanel::OnAwakeButtonClick() {
    HudClick();
    PlayClickAnim(AwakeButton);
    SetAwake(true);
    engine::Button* b = AwakeButton.Get();
    if (auto* look = b ? b->gameObject().GetComponent<::AwakeButton>() : nullptr)
        look->AwakeButtonButtonIsOff();
    timeToUnableAwakeBtn = kAwakeCooldown;
    timeToUnableAwake = kAwakeSeconds;
    // The effect runs from now: the button takes no tap until it ends.
    SetAwakeHandler(AwakeHandler::None);
}

void GamePlayPanel::OnAwakeButtonClickWithAds() {
    KYRAds::ShowRewardAds(
        [self = engine::Ref<GamePlayPanel>(this)] {
            GamePlayPanel* p = self.Get();
            if (!p) return;
            HudClick();
            p->SetAwake(true);
            p->timeToUnableAwake = kAwakeSeconds;
            PlayClickAnim(p->AwakeButton);
            if (p->timeToUnableAwakeBtn > 0) p->SetAwakeHandler(AwakeHandler::None);
        },
        ShowAdsError);
}

void GamePlayPanel::AwakeLogic(float dt) {
    engine::Button* b = AwakeButton.Get();
    ::AwakeButton* look = b ? b->gameObject().GetComponent<::AwakeButton>() : nullptr;
    if (timeToUnableAwakeBtn == -1) {
        if (look) look->AwakeButtonButtonIsOn();
        SetAwake(false);
        SetAwakeHandler(AwakeHandler::Free);
        return;
    }
    if (timeToUnableAwakeBtn > 0) {
        timeToUnableAwakeBtn -= dt;
        if (look) {
            look->AwakeButtonButtonIsOff();
            look->UpdateFillCircleImage(timeToUnableAwakeBtn / kAwakeCooldown);
        }
        AwakeHandler handler = AwakeHandler::Ads;
        if (timeToUnableAwake >= 0) {
            timeToUnableAwake -= dt;
            SetAwake(true);
            handler = AwakeHandler::None;
            if (timeToUnableAwake <= 0) {
                timeToUnableAwake = -1;
                SetAwake(false);
                handler = AwakeHandler::Ads;
            }
        }
        SetAwakeHandler(handler);
    }
    if (timeToUnableAwakeBtn <= 0) {
        // An effect still running now stops on the next frame, when the idle cooldown switches the
        // awake state off; its timer keeps its value until the next free tap.
        timeToUnableAwakeBtn = -1;
        SetAwakeHandler(AwakeHandler::Free);
        if (look) look->AwakeButtonButtonIsOn();
    }
}

// ---- ghost opening countdown ------------------------------------------------------------------

engine::Routine GamePlayPanel::GhostStart() {
    StartRoutine(CountDownGhostToWake(kGhostCountDownStart, true));
    co_await WaitToFinishGhostCountDown();
}

engine::Routine GamePlayPanel::CountDownGhostToWake(float time, bool isStarting) {
    if (engine::Joystick* j = joystick.Get()) j->gameObject().SetActive(false);
    isCountDownFinish = false;
    if (isStarting) ShowCountDownPanel(true);
    while (time > 0) {
        time -= 1;
        if (isStarting) UpdateCountDownText(time);
        co_await engine::WaitForSeconds(1);
    }
    ShowCountDownPanel(false);
    isCountDownFinish = true;
    ShowPersonNotiWhenGhostStartMode(true);
    co_await engine::WaitForSeconds(kGhostStartMessageSeconds);
    ShowPersonNotiWhenGhostStartMode(false);
    if (engine::Joystick* j = joystick.Get()) j->gameObject().SetActive(true);
}

engine::Routine GamePlayPanel::WaitToFinishGhostCountDown() {
    while (!isCountDownFinish)
        co_await engine::WaitForSeconds(0.25f);
}

// ---- upgrade ghost ----------------------------------------------------------------------------

void GamePlayPanel::OnUpgradeGhostButtonClick() {
    HudClick();
    PlayClickAnim(UpgradeGhostButton);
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
    engine::PublishComputed(in, "isPaused", [this] { return m_paused; });
    engine::PublishAction(in, "SetPaused", [this](bool paused) { SetPaused(paused); });
    engine::PublishAction(in, "OnResumeButtonClick", [this] { OnResumeButtonClick(); });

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
