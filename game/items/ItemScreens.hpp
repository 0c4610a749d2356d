#pragma once
// What the items (slots, layers, views) ask of the screens above them: the HUD's door-repair flag,
// the build menu, and where the camera view stands. `game/ui` implements it and installs it; items
// never include `ui/`. Without the screen an operation asks about, it answers "none" or does nothing.
#include <memory>
#include <optional>

#include "engine/core/Math.hpp"
#include "game/items/KYRItemMonoLayer.hpp"

class KYRItemCore;

class ItemScreens {
public:
    virtual ~ItemScreens() = default;

    // The installed screens, or a stand-in that answers "none" when none are built into the program.
    static ItemScreens& Get();
    // Called by the ui layer once per program; nullptr puts the stand-in back.
    static void Install(ItemScreens* ui);

    // The HUD's door repair runs (GamePlayPanel::isServiceButtonClicked); false without a HUD.
    virtual bool DoorRepairRequested() const = 0;
    // Fills the build menu for `core` with `action` and shows it (remembered for going back); false,
    // with nothing done, when the scene has no build menu.
    virtual bool OpenBuildMenu(std::shared_ptr<KYRItemCore> core, KYRUpgradeNameAction action) = 0;
    // Where the camera view stands, or nothing when the scene has none.
    virtual std::optional<engine::Vec3> CameraPosition() const = 0;
};
