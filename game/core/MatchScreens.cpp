/*
 * Lets match logic call the screens without first testing whether they exist. Get and Install go
 * through the same slot type, which pairs the interface with the do-nothing class below.
 */
#include "game/core/MatchScreens.hpp"

#include "game/services/InstalledScreens.hpp"

namespace {
// Overrides each operation with an empty body; a pure virtual added to MatchScreens needs one here
// too, or this class becomes abstract.
class NoMatchScreens final : public MatchScreens {
public:
    void ShowCountDownPanel(bool) override {}
    void UpdateCountDownText(float) override {}
    void UpdateGhostPlayCountText(int) override {}
    void ShowGhostNotification(const std::string&) override {}
    void HideGhostNotification() override {}
    void ShowPersonNotiWhenGhostWaitBack(bool) override {}
    void StartPersonNotitext(bool) override {}
    void UpdateCoinCountText(int) override {}
    void ShowGameOver() override {}
    void ShowGameWin() override {}
    void DestroyDoorPopUps(engine::GameObject&) override {}
    void DestroyBedPopUps(engine::GameObject&) override {}
    void DestroyOneBedPointer() override {}
};
using Slot = InstalledScreens<MatchScreens, NoMatchScreens>;
} // namespace

MatchScreens& MatchScreens::Get() {
    return Slot::Get();
}

void MatchScreens::Install(MatchScreens* ui) {
    Slot::Install(ui);
}
