#pragma once
// Minimal for now: the match HUD as the match controller and the items drive it. Each operation
// stores what its label or object would show, so tests and scenarios can read it.
#include <string>

#include "game/ui/KYRView.hpp"

class GamePlayPanel : public KYRView {
public:
    ENGINE_COMPONENT(GamePlayPanel, KYRView)

    bool isGhost = false;
    std::string roomId = "1";
    bool isServiceButtonClicked = false; // a door repair runs; the door's view repairs while true

    std::string coinCountText;
    std::string energyCountText;
    std::string personNotiText;
    bool personNotiActive = false;
    std::string ghostNotiText; // the label inside ghostNotiContainer
    bool ghostNotiContainerActive = false;
    std::string ghostPlayCountText;
    std::string countDownText;
    bool CountDownPanelActive = false;

    void InitView() override {}

    void UpdateCoinCountText(int coinCount);
    void UpdateEnergyCountText(int energyCount);
    void StartPersonNotitext(bool isActive);
    void ShowPersonNotiWhenGhostWaitBack(bool isActive);
    void ShowGhostNotification(const std::string& text);
    void HideGhostNotification();
    // The wave label shows `count` followed by "/99".
    void UpdateGhostPlayCountText(int count);
    void ShowCountDownPanel(bool isActive);
    // The countdown label shows `time` rounded to the nearest whole number.
    void UpdateCountDownText(float time);

    void Inspect(engine::Inspector& in) override;
};
