#pragma once
// What a match's logic (controllers, actors, the sleeper's movement) asks of the screens above it:
// the HUD's counters and notices, the end screens, and the sleeper's pop-ups by doors and beds.
// `game/ui` implements it and installs it; core never includes `ui/`. Every operation does nothing
// when the screen it drives is not there (no HUD in the scene, no panel manager, no pop-up).
#include <string>

namespace engine {
class GameObject;
}

class MatchScreens {
public:
    virtual ~MatchScreens() = default;

    // The installed screens, or a stand-in that does nothing when none are built into the program.
    static MatchScreens& Get();
    // Called by the ui layer once per program; nullptr puts the stand-in back.
    static void Install(MatchScreens* ui);

    // The HUD (GamePlayPanel's operations of the same names).
    virtual void ShowCountDownPanel(bool isActive) = 0;
    virtual void UpdateCountDownText(float time) = 0;
    virtual void UpdateGhostPlayCountText(int count) = 0;
    virtual void ShowGhostNotification(const std::string& text) = 0;
    virtual void HideGhostNotification() = 0;
    virtual void ShowPersonNotiWhenGhostWaitBack(bool isActive) = 0;
    virtual void StartPersonNotitext(bool isActive) = 0;
    virtual void UpdateCoinCountText(int coinCount) = 0;

    // The end screens, opened without remembering the screen they cover.
    virtual void ShowGameOver() = 0;
    virtual void ShowGameWin() = 0;

    // The sleeper's pop-ups: every "open door" pop-up on `door` or below it, every "sleep" pop-up
    // on `bed` or below it (inactive ones included), and one of the pointers that lead to a bed.
    virtual void DestroyDoorPopUps(engine::GameObject& door) = 0;
    virtual void DestroyBedPopUps(engine::GameObject& bed) = 0;
    virtual void DestroyOneBedPointer() = 0;
};
