#pragma once
// The heads-up display of a match, in one of two variants chosen by `isGhost` (set in the scene):
// - the sleeper's (first mode): coin and energy counts, the door service button and the coin gift
//   paid by a rewarded ad;
// - the ghost's (second mode): the ghost's opening countdown, which holds the on-screen joystick
//   back, the awake skill button and the ghost upgrade button.
// Both carry the exit and pause buttons, the income doubler paid by a rewarded ad, the notification
// lines and the countdown panel that the match controllers drive.
//
// The panel keeps its published fields and operations; each feature runs in a part of its own
// under game/ui/hud/, working on those fields: hud::DoorService (service), hud::IncomeDoubler and
// hud::CoinGift (doubler and gift), hud::PlayerCounts (the coin and energy labels), hud::AwakeSkill,
// hud::GhostOpening (the opening countdown's routines) and hud::HudPause. The tap handlers below
// play the sound and the ad and hand the rest to their part.
//
// The panel is a managed panel, but it is shown with its own Show() (never through the panel
// manager), and it wires itself in its first-frame step, not in InitView. Timers are floats in
// scaled seconds with -1 meaning idle (hud::Countdown reads them); they run in Update on
// Time::DeltaTime(), so a time scale of 0 freezes them. Every rewarded ad goes through KYRAds; a
// refused or failed one shows the ad-error banner and grants nothing. Rewards arrive later, on the
// main thread: they are granted only while the panel still exists, to the player registered under
// `roomId` at that time.
//
// A button holds at most one tap handler of this panel at a time; while a timer makes a button
// unavailable it holds none, so taps then do nothing (not even the click sound). Labels are written
// when what they show changes, and the players they follow are remembered between frames.
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/UIEvent.hpp"
#include "game/ui/KYRView.hpp"
#include "game/ui/hud/AwakeSkill.hpp"
#include "game/ui/hud/CoinGift.hpp"
#include "game/ui/hud/DoorService.hpp"
#include "game/ui/hud/GhostOpening.hpp"
#include "game/ui/hud/HudPause.hpp"
#include "game/ui/hud/IncomeDoubler.hpp"
#include "game/ui/hud/PlayerCounts.hpp"
#include "game/ui/hud/RoomPlayer.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Joystick;
class Label;
} // namespace engine
class KYRPlayer;

class GamePlayPanel : public KYRView {
public:
    ENGINE_COMPONENT(GamePlayPanel, KYRView)

    static constexpr float kIncomeSeconds = hud::IncomeDoubler::kSeconds;  // one doubler purchase
    static constexpr float kServiceCooldown = hud::DoorService::kCooldown; // service unavailable after a tap
    static constexpr float kAwakeCooldown = hud::AwakeSkill::kCooldown;    // one free awake per cooldown
    static constexpr float kAwakeSeconds = hud::AwakeSkill::kSeconds;      // one awake use
    static constexpr int kCoinPlusLimit = hud::CoinGift::kCoinPlusLimit; // the gift stops doubling above this
    static constexpr float kExitPauseDelay = 0.5f; // exit confirmation shown, then the pause
    static constexpr float kGhostCountDownStart = hud::GhostOpening::kStart; // the ghost's opening countdown
    static constexpr float kGhostStartMessageSeconds = hud::GhostOpening::kMessageSeconds;

    // References set in the scene.
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> pauseButton;       // carries a PauseButton
    engine::Ref<engine::Button> AdsIncomeX2Button; // carries an Imcomex2Button
    engine::Ref<engine::Label> coinCountText;
    engine::Ref<engine::Label> energyCountText;
    engine::Ref<engine::GameObject> exitPanel; // carries an ExitPanel
    engine::Ref<engine::Button> AdsPlusCoinButton;
    engine::Ref<engine::Label> adsPlusCoinText;
    engine::Ref<engine::Button> serviceButton;
    engine::Ref<engine::Label> serviceCountText;
    engine::Ref<engine::Image> serviceImageChild; // the cooldown dial (fill amount)
    engine::Ref<engine::GameObject> CountDownPanel;
    engine::Ref<engine::Label> countDownText;
    engine::Ref<engine::Label> personNotiText;          // the sleeper-side notification line
    engine::Ref<engine::GameObject> ghostNotiContainer; // holds the ghost notification's label
    engine::Ref<engine::Label> ghostPlayCountText;      // the wave counter
    engine::Ref<engine::Button> AwakeButton;            // carries an AwakeButton
    engine::Ref<engine::Button> UpgradeGhostButton;
    engine::Ref<engine::GameObject> pausePanel; // the "Paused" overlay over the HUD and the world
    engine::Ref<engine::Button> resumeButton;   // on the overlay

    // State.
    bool isGhost = false;
    std::string roomId = "1";     // the player whose data the panel shows and changes
    int coinPlus = 60;            // coins granted by the next gift
    float timeToServiceDoor = 10; // seconds of door repair per service
    float timeToUnableService = -1;
    float timeToServiceDoorTemp = 10;
    bool isServiceButtonClicked = false; // a door repair runs; the door's view repairs while true
    float timeToUnableIncome = -1;
    float timeToUnableAwakeBtn = -1;
    float timeToUnableAwake = -1;
    bool isCountDownFinish = false;         // the ghost's opening countdown has ended
    engine::Ref<engine::Joystick> joystick; // the ghost variant finds it in the scene
    // Set by a scene whose pause button pauses the match: a tap then takes the pause path
    // (OnClickPauseGame) and the button's icon follows the pause state. Unset, a tap only changes
    // the icon.
    bool pauseTogglesTime = false;

    // Its setup runs when first enabled; nothing is left for the manager's initialization.
    void InitView() override {}
    void Show() override;
    void Hide() override;
    void Destroy() override;

    // First-frame step: wires the handlers and starts the variant (see the type's comment).
    void Start() override;
    // Sleeper: service logic, then the counts of player `roomId`; ghost: awake logic; both: the
    // doubler.
    void Update() override;

    void UpdateCoinCountText(int coinCount);
    void UpdateEnergyCountText(int energyCount);
    // The person line shows its message (localized) and is shown or hidden.
    void StartPersonNotitext(bool isActive);
    void ShowPersonNotiWhenGhostWaitBack(bool isActive);
    void ShowPersonNotiWhenGhostStartMode(bool isActive);
    // The label inside ghostNotiContainer shows `text` (localized); the container is shown.
    void ShowGhostNotification(const std::string& text);
    void HideGhostNotification();
    // The wave label shows `count` followed by "/99".
    void UpdateGhostPlayCountText(int count);
    void ShowCountDownPanel(bool isActive);
    // The countdown label shows `time` rounded to the nearest whole number (halves away from 0).
    void UpdateCountDownText(float time);
    // Toggles the global time scale: 0 when it is not 0, otherwise 1, through SetPaused.
    void OnClickPauseGame();
    // The pause path of the match (pause button, window focus loss): paused, the time scale is 0,
    // the "Paused" overlay covers the HUD and the world (so taps on the world do nothing) and the
    // pause button shows "play"; resumed, the time scale is 1 and both are undone. A resume from
    // elsewhere (the exit box's Cancel) is noticed at the next Update, which takes the overlay
    // down and shows the pause icon again.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_pause.IsPaused(); }
    // The overlay's button: click, then SetPaused(false).
    void OnResumeButtonClick();

    // Tap handlers, wired in code (public so that tools and tests can reach them).
    void OnExitButtonClick();
    void OnPauseButtonClick();
    void OnAdsIncomeX2ButtonClick();
    void OnAdsPlusCoinButtonClick();
    void OnServiceButtonClick();
    void OnAwakeButtonClick();
    void OnAwakeButtonClickWithAds();
    void OnUpgradeGhostButtonClick();

    // The label inside ghostNotiContainer, or nullptr.
    engine::Label* GhostNotiLabel() const;

    void Inspect(engine::Inspector& in) override;

private:
    void SetPersonLine(const char* key, bool isActive);
    // The player the doubler works on: the ghost in the ghost variant, `roomId` otherwise.
    const std::string& DoublerPlayerId() const;
    // Player `roomId`, and the doubler's player (the same one unless their ids differ).
    KYRPlayer* RoomIdPlayer() { return m_roomPlayer.Get(roomId); }
    KYRPlayer* DoublerPlayer(KYRPlayer* roomIdPlayer);

    engine::Routine WaitToShowExitPanel();

    hud::DoorService m_service{hud::DoorService::FieldsOf(*this), this, &GamePlayPanel::OnServiceButtonClick};
    hud::IncomeDoubler m_doubler{hud::IncomeDoubler::FieldsOf(*this), this,
                                 &GamePlayPanel::OnAdsIncomeX2ButtonClick, true};
    hud::CoinGift m_gift{hud::CoinGift::FieldsOf(*this), true};
    hud::PlayerCounts m_counts{hud::PlayerCounts::FieldsOf(*this)};
    hud::AwakeSkill m_awake{hud::AwakeSkill::FieldsOf(*this), this, &GamePlayPanel::OnAwakeButtonClick,
                            &GamePlayPanel::OnAwakeButtonClickWithAds};
    hud::GhostOpening m_opening{*this};
    hud::HudPause m_pause{hud::HudPause::FieldsOf(*this)};
    hud::RoomPlayer m_roomPlayer, m_doublerPlayer;
};
