// The ui layer's side of the interfaces through which the layers below it reach the screens
// (`MatchScreens` for core, `ItemScreens` for items, `HeartScreens` for services). Each operation finds its
// screen when it is called (the HUD through GameGUIManager, panels through KYRViewManagement), so
// one instance serves every context.
//
// Installed while the program starts. The build compiles this file into every program that links
// the game (an interface source of the `game` target), so no program can hold screens without it.
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/core/MatchScreens.hpp"
#include "game/items/ItemScreens.hpp"
#include "game/services/HeartScreens.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GameWinPanel.hpp"
#include "game/ui/KYRCameraView.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "game/ui/OpenDoorCanvas.hpp"
#include "game/ui/PointerBedCanvas.hpp"
#include "game/ui/SleepBedCanvas.hpp"
#include "game/ui/UnlimitedPanel.hpp"

// Inside a namespace of its own: programs built from merged sources see this file beside others.
namespace {
namespace screen_bridges {

GamePlayPanel* Hud() {
    GameGUIManager* gui = GameGUIManager::Instance();
    return gui ? gui->gamePlayPanel.Get() : nullptr;
}

// Destroys every component of type T on `root` or below it (inactive ones included).
template <class T> void DestroyBelow(engine::GameObject& root) {
    for (T* c : root.GetComponentsInChildren<T>(true))
        engine::Destroy(&c->gameObject());
}

class Screens final : public MatchScreens, public ItemScreens, public HeartScreens {
public:
    void ShowCountDownPanel(bool isActive) override {
        if (GamePlayPanel* hud = Hud()) hud->ShowCountDownPanel(isActive);
    }
    void UpdateCountDownText(float time) override {
        if (GamePlayPanel* hud = Hud()) hud->UpdateCountDownText(time);
    }
    void UpdateGhostPlayCountText(int count) override {
        if (GamePlayPanel* hud = Hud()) hud->UpdateGhostPlayCountText(count);
    }
    void ShowGhostNotification(const std::string& text) override {
        if (GamePlayPanel* hud = Hud()) hud->ShowGhostNotification(text);
    }
    void HideGhostNotification() override {
        if (GamePlayPanel* hud = Hud()) hud->HideGhostNotification();
    }
    void ShowPersonNotiWhenGhostWaitBack(bool isActive) override {
        if (GamePlayPanel* hud = Hud()) hud->ShowPersonNotiWhenGhostWaitBack(isActive);
    }
    void StartPersonNotitext(bool isActive) override {
        if (GamePlayPanel* hud = Hud()) hud->StartPersonNotitext(isActive);
    }
    void UpdateCoinCountText(int coinCount) override {
        if (GamePlayPanel* hud = Hud()) hud->UpdateCoinCountText(coinCount);
    }

    void ShowGameOver() override { KYRViewManagement::Show<GameOverPanel>(false); }
    void ShowGameWin() override { KYRViewManagement::Show<GameWinPanel>(false); }

    void DestroyDoorPopUps(engine::GameObject& door) override { DestroyBelow<OpenDoorCanvas>(door); }
    void DestroyBedPopUps(engine::GameObject& bed) override { DestroyBelow<SleepBedCanvas>(bed); }
    void DestroyOneBedPointer() override {
        for (PointerBedCanvas* pointer : engine::FindObjectsOfType<PointerBedCanvas>()) {
            if (pointer->gameObject().IsDestroyed()) continue; // already on its way out this frame
            engine::Destroy(&pointer->gameObject());
            break;
        }
    }

    bool DoorRepairRequested() const override {
        GamePlayPanel* hud = Hud();
        return hud && hud->isServiceButtonClicked;
    }
    bool OpenBuildMenu(std::shared_ptr<KYRItemCore> core, KYRUpgradeNameAction action) override {
        BuildPanel* panel = KYRViewManagement::GetView<BuildPanel>();
        if (!panel) return false;
        panel->FillData(std::move(core), std::move(action));
        KYRViewManagement::Show<BuildPanel>(true);
        return true;
    }
    std::optional<engine::Vec3> CameraPosition() const override {
        KYRCameraView* camera = KYRCameraView::Instance();
        if (!camera) return std::nullopt;
        return camera->transform().position();
    }

    void ShowUnlimitedContainer() override {
        if (UnlimitedPanel* panel = engine::FindObjectOfType<UnlimitedPanel>())
            panel->ShowUnlimitedContainer();
    }
};

[[maybe_unused]] const bool kInstalled = [] {
    static Screens screens;
    MatchScreens::Install(&screens);
    ItemScreens::Install(&screens);
    HeartScreens::Install(&screens);
    return true;
}();

} // namespace screen_bridges
} // namespace
