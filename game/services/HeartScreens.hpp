#pragma once
// What scene loading asks of the screens above it when the player has no heart left: the offer of
// unlimited play. `game/ui` implements it and installs it; services never include `ui/`.
class HeartScreens {
public:
    virtual ~HeartScreens() = default;

    // The installed screens, or a stand-in that does nothing when none are built into the program.
    static HeartScreens& Get();
    // Called by the ui layer once per program; nullptr puts the stand-in back.
    static void Install(HeartScreens* ui);

    // Opens the unlimited-play offer of the scene's heart panel; nothing without one.
    virtual void ShowUnlimitedContainer() = 0;
};
