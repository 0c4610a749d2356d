#include "game/ui/GamePlayPanel.hpp"

#include <cmath>

#include "engine/core/InspectAction.hpp"

void GamePlayPanel::UpdateCoinCountText(int coinCount) {
    coinCountText = std::to_string(coinCount);
}
void GamePlayPanel::UpdateEnergyCountText(int energyCount) {
    energyCountText = std::to_string(energyCount);
}

void GamePlayPanel::StartPersonNotitext(bool isActive) {
    personNotiText = "The ghost is attacking.\nGet into bed as soon as possible.";
    personNotiActive = isActive;
}

void GamePlayPanel::ShowPersonNotiWhenGhostWaitBack(bool isActive) {
    personNotiText = "Hurry up and grow. \n It will come back again ....";
    personNotiActive = isActive;
}

void GamePlayPanel::ShowGhostNotification(const std::string& text) {
    ghostNotiText = text;
    ghostNotiContainerActive = true;
}

void GamePlayPanel::HideGhostNotification() {
    ghostNotiContainerActive = false;
}

void GamePlayPanel::UpdateGhostPlayCountText(int count) {
    ghostPlayCountText = std::to_string(count) + "/99";
}

void GamePlayPanel::ShowCountDownPanel(bool isActive) {
    CountDownPanelActive = isActive;
}

void GamePlayPanel::UpdateCountDownText(float time) {
    countDownText = std::to_string(static_cast<long>(std::lround(time)));
}

void GamePlayPanel::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    engine::Publish(in, "isGhost", isGhost);
    engine::Publish(in, "roomId", roomId);
    engine::Publish(in, "isServiceButtonClicked", isServiceButtonClicked);
    engine::Publish(in, "coinCountText", coinCountText, false);
    engine::Publish(in, "energyCountText", energyCountText, false);
    engine::Publish(in, "personNotiText", personNotiText, false);
    engine::Publish(in, "personNotiActive", personNotiActive, false);
    engine::Publish(in, "ghostNotiText", ghostNotiText, false);
    engine::Publish(in, "ghostNotiContainerActive", ghostNotiContainerActive, false);
    engine::Publish(in, "ghostPlayCountText", ghostPlayCountText, false);
    engine::Publish(in, "countDownText", countDownText, false);
    engine::Publish(in, "CountDownPanelActive", CountDownPanelActive, false);
}
