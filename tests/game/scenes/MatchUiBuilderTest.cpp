// The assembled panel layer of a match scene: wiring, and a layout in which every control of every
// panel lies on the portrait canvas and is what the pointer hits at its centre.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/PropertyPath.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/DefaultPanel.hpp"
#include "game/ui/ErrorPanel.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GameWinPanel.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"
#include "game/ui/RestartPanel.hpp"
#include "game/ui/UpgradePanel.hpp"
#include "support/PanelFixture.hpp"

namespace {

// Has the fixture assemble the panel layer and then inspects it through the `ui` handles. Data
// flows from Begin, which takes an optional Setup, into `ui`; the panels are then reached through
// those handles, through the view directory, through pointer input or through property names.
// Begin therefore comes first in each test, and a Setup has to be filled before it is passed in.
// The geometry checks share two helpers, which walk the components below a given root and report
// the offending object by its path.
class MatchUiBuilderTest : public test::PanelFixture {
protected:
    // Every active button below `root` must lie on the canvas and be the pointer's target at its
    // centre.
    void ExpectReachable(engine::GameObject& root, size_t atLeast) {
        std::vector<engine::Button*> buttons = root.GetComponentsInChildren<engine::Button>(false);
        // The minimum count keeps the check from passing on an empty list: with no buttons found,
        // the loop below would test nothing.
        EXPECT_GE(buttons.size(), atLeast) << root.name();
        for (engine::Button* b : buttons) {
            const engine::Rect r = b->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            const std::string name = b->gameObject().Path();
            // The rectangle is in canvas units of 720 by 1280. A button at x 600 with width 120
            // ends at exactly 720 and still passes; at x 601 it fails.
            EXPECT_GE(r.x, 0) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.x + r.w, 720) << name;
            EXPECT_LE(r.y + r.h, 1280) << name;
            EXPECT_GE(r.w, 80) << name << " is too small to tap";
            EXPECT_GE(r.h, 76) << name << " is too small to tap";
            // Hit-tests the centre, so a rectangle at (40, 100) sized 200 by 80 is probed at (140,
            // 140). Another button lying over that point is returned instead of `b`, and so is
            // null when nothing is hit; both fail.
            EXPECT_EQ(ui.eventSystem->ButtonAt({r.x + r.w / 2, r.y + r.h / 2}), b) << name << " is covered";
        }
    }
    // Every label below `root` is large enough to read on a phone.
    void ExpectReadable(engine::GameObject& root) {
        // Passes true where ExpectReachable passes false: that one is concerned with active
        // buttons only, while text size matters for panels that are still closed too.
        for (engine::Label* l : root.GetComponentsInChildren<engine::Label>(true))
            EXPECT_GE(l->fontSize, 22) << l->gameObject().Path();
    }
};

TEST_F(MatchUiBuilderTest, TheDirectoryAndTheManagerKnowEveryPanel) {
    Begin();
    EXPECT_EQ(engine::EventSystem::current(), ui.eventSystem);
    EXPECT_EQ(GameGUIManager::Instance(), ui.gui);
    EXPECT_EQ(ui.gui->gamePlayPanel.Get(), ui.hud);
    EXPECT_EQ(ui.gui->buildPanel.Get(), ui.buildPanel);
    EXPECT_EQ(ui.gui->upgradePanel.Get(), ui.upgradePanel);
    EXPECT_EQ(ui.gui->gameOverPanel.Get(), ui.gameOverPanel);
    EXPECT_EQ(ui.gui->errorPanel.Get(), ui.errorPanel);
    EXPECT_EQ(LoadAdsErrorBanner::Instance(), ui.adsErrorBanner);
    // The banner component is registered as the instance while its ErrorBanner object is inactive,
    // so the visible part is switched separately from the component.
    EXPECT_FALSE(ui.adsErrorBanner->ErrorBanner->activeSelf());
    EXPECT_EQ(KYRViewManagement::Instance()->_currentView.Get(), ui.defaultPanel);
    EXPECT_EQ(KYRViewManagement::GetView<GamePlayPanel>(), ui.hud);
    EXPECT_EQ(KYRViewManagement::GetView<GameWinPanel>(), ui.gameWinPanel);
    // This field and restartPanel hold a GameObject rather than the panel component, hence the
    // comparison with the address of the panel's object.
    EXPECT_EQ(ui.hud->exitPanel.Get(), &ui.exitPanel->gameObject());
    EXPECT_EQ(ui.gameOverPanel->restartPanel.Get(), &ui.restartPanel->gameObject());
    // For the exit panel it is the inner container that starts hidden, not the panel's own object.
    // activeSelf reads each object's own flag, so a hidden parent cannot make this pass.
    for (engine::GameObject* hidden :
         {&ui.buildPanel->gameObject(), &ui.upgradePanel->gameObject(), &ui.errorPanel->gameObject(),
          &ui.gameOverPanel->gameObject(), &ui.gameWinPanel->gameObject(), ui.exitPanel->exitContainer.Get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_TRUE(ui.hud->gameObject().activeSelf());
}

TEST_F(MatchUiBuilderTest, EveryControlIsOnTheCanvasAndReachable) {
    Begin();
    ExpectReachable(ui.hud->gameObject(), 5);
    ExpectReadable(ui.canvas->gameObject());

    // The menu is given its item before it is shown. The core carries only the weapon1
    // configuration, and the callback is empty because nothing is bought here.
    ui.buildPanel->FillData(
        [] {
            auto core = std::make_shared<KYRItemCore>();
            core->_itemConfig = KYRItemConfigManager::Instance()->GetConfigWithName("weapon1");
            return core;
        }(),
        [](const std::string&, bool, bool) {});
    KYRViewManagement::Show<BuildPanel>(true);
    Seconds(0.3); // entries start and are laid out; the opening animation ends
    ExpectReachable(ui.buildPanel->gameObject(), 4);
    ExpectReadable(ui.buildPanel->gameObject());

    // The panels are shown one after another in the same scene, so a check also fails when a panel
    // shown earlier still covers a button of the next.
    KYRViewManagement::Show<UpgradePanel>(false);
    Seconds(0.3);
    ExpectReachable(ui.upgradePanel->gameObject(), 2);

    KYRViewManagement::Show<GameOverPanel>(false);
    Seconds(0.3);
    ExpectReachable(ui.gameOverPanel->gameObject(), 2);
    // The tap opens the restart panel below the same root, which raises the minimum from 2 buttons
    // to 4. A refused tap ends the test here, as the next check would measure the wrong state.
    ASSERT_TRUE(ui.gameOverPanel->backButton->Tap());
    Seconds(0.3);
    ExpectReachable(ui.gameOverPanel->gameObject(), 4); // the restart panel leaves the revive in reach

    KYRViewManagement::Show<GameWinPanel>(false);
    Seconds(0.3);
    ExpectReachable(ui.gameWinPanel->gameObject(), 2);

    // The container is activated directly instead of through KYRViewManagement::Show, matching how
    // its hidden state is checked in the wiring test.
    ui.exitPanel->exitContainer->SetActive(true);
    Seconds(0.3);
    ExpectReachable(*ui.exitPanel->exitContainer, 2);
}

TEST_F(MatchUiBuilderTest, TheGhostHudsControlsAreReachable) {
    Setup setup;
    setup.ghost = true;
    Begin(setup);
    ExpectReachable(ui.hud->gameObject(), 5);
    // In ghost mode these two fields are empty, not merely hidden buttons, so code shared by both
    // modes has to test them before use.
    EXPECT_FALSE(ui.hud->serviceButton) << "the ghost has no door service";
    EXPECT_FALSE(ui.hud->AdsPlusCoinButton);
    EXPECT_TRUE(ui.gameOverPanel->GhostMode);
    EXPECT_TRUE(ui.gameWinPanel->GhostMode);
}

TEST_F(MatchUiBuilderTest, APointerTapOnTheHudReachesItsHandler) {
    Begin();
    const engine::Rect r =
        ui.hud->serviceButton->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    engine::Input& input = engine.context().InputState();
    // Press and release land on the same point with a frame after each, so the event system sees
    // them as separate steps of one tap.
    input.PointerDown({r.x + r.w / 2, r.y + r.h / 2});
    Frames(1);
    input.PointerUp({r.x + r.w / 2, r.y + r.h / 2});
    Frames(1);
    EXPECT_TRUE(ui.hud->isServiceButtonClicked);
    // One press and release must add up to a single click, not one for each half.
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(MatchUiBuilderTest, AHiddenHudWaitsForItsShow) {
    Setup setup;
    setup.ui.hudVisible = false;
    Begin(setup);
    EXPECT_FALSE(ui.hud->gameObject().activeSelf());
    EXPECT_EQ(ui.hud->adsPlusCoinText->text, "") << "not set up before it is shown";
    // The lookup goes through the directory, so a HUD that has never been active must already be
    // registered there.
    KYRViewManagement::GetView<GamePlayPanel>()->Show();
    Frames(1);
    EXPECT_EQ(ui.hud->adsPlusCoinText->text, "60 coins");
    // Showing must attach the handler exactly once; a second listener would run it twice for each
    // tap.
    EXPECT_EQ(ui.hud->serviceButton->onClick.ListenerCount(), 1u);
}

// Scenarios read, write and call the panels by their field and handler names; a renamed or
// unpublished field would break them silently.
TEST_F(MatchUiBuilderTest, ScenariosReachThePanelsByTheirFieldAndHandlerNames) {
    using engine::automation::PropertyPath;
    using Json = nlohmann::json;
    Begin();
    GamePlayPanel& hud = *ui.hud;
    PropertyPath::Call(hud, "UpdateGhostPlayCountText", Json::array({3}));
    // The dotted path steps through the label field to its text, so the argument 3 comes back as
    // "3/99".
    EXPECT_EQ(PropertyPath::Read(hud, "ghostPlayCountText.text"), "3/99");
    EXPECT_EQ(PropertyPath::Read(hud, "adsPlusCoinText.text"), "60 coins");
    EXPECT_EQ(PropertyPath::Read(hud, "coinPlus"), 60);
    PropertyPath::Call(hud, "OnServiceButtonClick", Json::array());
    EXPECT_EQ(PropertyPath::Read(hud, "isServiceButtonClicked"), true);
    // No frame runs between the call and these reads, so the value is what the handler left
    // behind, before an update could change it.
    EXPECT_EQ(PropertyPath::Read(hud, "timeToUnableService"), 60.0);
    // A component reference reads back as the path of its object, which lets a scenario use the
    // result to locate the control.
    EXPECT_EQ(PropertyPath::Read(hud, "serviceButton"), hud.serviceButton->gameObject().Path());
    PropertyPath::Write(hud, "timeToServiceDoor", 5.0);
    EXPECT_EQ(hud.timeToServiceDoor, 5);

    KYRViewManagement::Show<GameOverPanel>(false);
    EXPECT_EQ(PropertyPath::Read(*ui.gameOverPanel, "count"), 10.0);
    EXPECT_EQ(PropertyPath::Read(*ui.gameOverPanel, "GhostMode"), false);
    PropertyPath::Call(*ui.gameOverPanel, "OnBackButtonClick", Json::array());
    EXPECT_EQ(PropertyPath::Read(*ui.gameOverPanel, "restartPanel.activeSelf"), true);

    EXPECT_EQ(PropertyPath::Read(*ui.buildPanel, "buildItem"), "ItemBuildUI");
    // The exit box is still closed here, so this exercises the handler's name and the call itself,
    // with no change of state to compare.
    PropertyPath::Call(*ui.exitPanel, "CancelExit", Json::array());
    PropertyPath::Call(*ui.adsErrorBanner, "ShowAdsError", Json::array());
    EXPECT_EQ(PropertyPath::Read(*ui.adsErrorBanner, "ErrorBanner"), ui.adsErrorBanner->ErrorBanner->Path());
    PropertyPath::Call(*ui.errorPanel, "UpdateErrorText", Json::array({"Sorry, you can't get this reward!"}));
    EXPECT_EQ(PropertyPath::Read(*ui.errorPanel, "errorText.text"), "Sorry, you can't get this reward!");
}

} // namespace
