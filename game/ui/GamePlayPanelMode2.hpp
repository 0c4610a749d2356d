#pragma once
// The simpler second heads-up display, a sister of the sleeper variant of GamePlayPanel: coin and
// energy labels, exit and pause buttons, the door service button, the coin gift and the income
// doubler paid by rewarded ads, the notification lines and the countdown panel. It has no ghost
// features and localizes nothing: its lines are shown as written. No scene carries it today.
//
// - When first enabled it wires the exit, pause, gift and doubler buttons (whatever `isGhost`
//   says), shows the gift amount ("60 coins") and the person line.
// - Every frame: with `isGhost` false the service logic and the labels from player `roomId`; in
//   both cases the doubler, which works on player "-1" with `isGhost` and on `roomId` otherwise.
// - Exit shows the ExitPanel's box and pauses at once through the first mode's controller.
// Timers are scaled seconds, -1 meaning idle. The service, the doubler, the gift and the counts run
// in the same parts as GamePlayPanel's (hud::DoorService, hud::IncomeDoubler without the time-left
// line, hud::CoinGift unlocalized, hud::PlayerCounts).
#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/UIEvent.hpp"
#include "game/ui/KYRView.hpp"
#include "game/ui/hud/CoinGift.hpp"
#include "game/ui/hud/DoorService.hpp"
#include "game/ui/hud/IncomeDoubler.hpp"
#include "game/ui/hud/PlayerCounts.hpp"
#include "game/ui/hud/RoomPlayer.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
} // namespace engine
class KYRPlayer;

class GamePlayPanelMode2 : public KYRView {
public:
    ENGINE_COMPONENT(GamePlayPanelMode2, KYRView)

    static constexpr float kIncomeSeconds = hud::IncomeDoubler::kSeconds;
    static constexpr float kServiceCooldown = hud::DoorService::kCooldown;
    static constexpr int kCoinPlusLimit = hud::CoinGift::kCoinPlusLimit;
    static constexpr const char* kAttackingText =
        "The ghost is attacking. \n Get into bed as soon as possible.";

    engine::Ref<engine::Button> exitButton, pauseButton;
    engine::Ref<engine::Button> AdsIncomeX2Button; // carries an Imcomex2Button
    engine::Ref<engine::Button> AdsPlusCoinButton;
    engine::Ref<engine::Label> adsPlusCoinText;
    engine::Ref<engine::Button> serviceButton;
    engine::Ref<engine::Label> serviceCountText;
    engine::Ref<engine::Image> serviceImageChild;
    engine::Ref<engine::Label> coinCountText, energyCountText;
    engine::Ref<engine::GameObject> exitPanel; // carries an ExitPanel
    engine::Ref<engine::GameObject> CountDownPanel;
    engine::Ref<engine::Label> countDownText, personNotiText;
    engine::Ref<engine::GameObject> ghostNotiContainer;
    engine::Ref<engine::Label> ghostPlayCountText;
    int coinPlus = 60;
    float timeToServiceDoor = 10;
    float timeToUnableService = -1;
    float timeToServiceDoorTemp = 10;
    std::string roomId = "1";
    bool isServiceButtonClicked = false;
    float timeToUnableIncome = -1;
    bool isGhost = false;

    void InitView() override {}
    void OnEnable() override;
    void Update() override;

    void UpdateCoinCountText(int coinCount);
    void UpdateEnergyCountText(int energyCount);
    void StartPersonNotitext(bool isActive);
    void ShowPersonNotiWhenGhostWaitBack(bool isActive);
    void ShowGhostNotification(const std::string& text);
    void HideGhostNotification();
    void UpdateGhostPlayCountText(int count);
    void ShowCountDownPanel(bool isActive);
    void UpdateCountDownText(float time);
    void OnClickPauseGame();

    void OnExitButtonClick();
    void OnPauseButtonClick();
    void OnAdsIncomeX2ButtonClick();
    void OnAdsPlusCoinButtonClick();
    void OnServiceButtonClick();

    void Inspect(engine::Inspector& in) override;

private:
    void SetPersonLine(bool isActive);
    // The player the doubler works on: the ghost with `isGhost`, `roomId` otherwise.
    const std::string& DoublerPlayerId() const;

    bool m_enabledOnce = false;
    hud::DoorService m_service{hud::DoorService::FieldsOf(*this), this,
                               &GamePlayPanelMode2::OnServiceButtonClick};
    hud::IncomeDoubler m_doubler{hud::IncomeDoubler::FieldsOf(*this), this,
                                 &GamePlayPanelMode2::OnAdsIncomeX2ButtonClick, false};
    hud::CoinGift m_gift{hud::CoinGift::FieldsOf(*this), false};
    hud::PlayerCounts m_counts{hud::PlayerCounts::FieldsOf(*this)};
    hud::RoomPlayer m_roomPlayer, m_doublerPlayer;
};
