/*
 * Connects the back action and focus loss to the panels of the home screen and of a match. Each
 * scene gets a BackNavigation holding pairs of a panel object and the way to close it, plus a
 * fallback for when none of them is open. Closing mostly goes through a panel's own button or
 * method, so back has the same effect as a tap. The panels must exist before these functions run,
 * because their objects and buttons are read at once.
 */
#include "game/scenes/NavigationBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/scenes/MatchUiBuilder.hpp"
#include "game/scenes/PanelWidgets.hpp"
#include "game/ui/BackNavigation.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/ErrorPanel.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/FocusPause.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/HeartPanel.hpp"
#include "game/ui/QuitPanel.hpp"
#include "game/ui/RestartPanel.hpp"
#include "game/ui/UnlimitedPanel.hpp"
#include "game/ui/UpgradePanel.hpp"

namespace scenes {

namespace {

// The QuitPanel component sits on a root that stays active, while only the container inside it is
// shown and hidden. The container is therefore the object to test for whether the question is
// open.
QuitPanel* BuildQuitPanel(engine::Transform& canvas) {
    using namespace widgets;
    engine::GameObject* root = Stretched(canvas, "QuitPanel");
    engine::Image* container = Backdrop(root->transform(), "quitContainer");
    Animate(container->gameObject(), "Show");
    engine::Transform& box =
        Box(container->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {600, 360})->transform();
    Text(box, "Title", "Quit the game?", {0.5f, 0}, {0, 110}, {540, 120}, 44, kText, true, true);
    engine::Button* quit =
        CaptionButton(box, "quitButton", "button_red", "Quit", {0.5f, 1}, {-140, -90}, {230, 100});
    engine::Button* cancel =
        CaptionButton(box, "cancelButton", "button_green", "Cancel", {0.5f, 1}, {140, -90}, {230, 100});
    container->gameObject().SetActive(false);
    return root->AddComponentWith<QuitPanel>([&](QuitPanel& p) {
        p.quitButton = quit;
        p.cancelButton = cancel;
        p.quitContainer = &container->gameObject();
    });
}

// Lets a null component through as a null object instead of dereferencing it.
engine::GameObject* ObjectOf(engine::Component* c) {
    return c ? &c->gameObject() : nullptr;
}

} // namespace

QuitPanel* AddHomeNavigation(engine::Scene& scene, engine::Transform& canvas, HeartPanel* hearts,
                             engine::GameObject* adTesting) {
    QuitPanel* quit = BuildQuitPanel(canvas);
    auto* back = scene.CreateGameObject("BackNavigation")->AddComponent<BackNavigation>();
    // The ad test screen is registered only if it was passed in and has a direct "CloseButton"
    // path; otherwise back knows nothing of it.
    if (engine::Transform* close = adTesting ? adTesting->transform().Find("CloseButton") : nullptr)
        back->AddPanel(adTesting, close->gameObject().GetComponent<engine::Button>());
    if (UnlimitedPanel* offer = hearts ? hearts->unlimitedPanel.Get() : nullptr)
        back->AddPanel(offer->UnlimitedContainer.Get(), offer->closeButton.Get());
    // With the question already open, back answers Cancel rather than asking again.
    back->AddPanel(quit->quitContainer.Get(), quit->cancelButton.Get());
    // Returns true once the question has been shown, and false if the panel is gone by then.
    back->fallback = [panel = engine::Ref<QuitPanel>(quit)] {
        QuitPanel* p = panel.Get();
        if (!p) return false;
        p->Show();
        return true;
    };
    return quit;
}

void AddMatchNavigation(engine::Scene& scene, const MatchUi& ui) {
    engine::GameObject* go = scene.CreateGameObject("Navigation");
    auto* back = go->AddComponent<BackNavigation>();
    // The null checks allow a partly filled MatchUi: a panel that is absent is just not
    // registered.
    if (BuildPanel* p = ui.buildPanel)
        back->AddPanel(ObjectOf(p), [ref = engine::Ref<BuildPanel>(p)] {
            if (BuildPanel* panel = ref.Get()) panel->OnCloseButtonClick();
        });
    // The casts give both panels the common type KYRView, which the braced list needs; both close
    // through Hide.
    for (KYRView* view : {static_cast<KYRView*>(ui.upgradePanel), static_cast<KYRView*>(ui.errorPanel)})
        if (view)
            back->AddPanel(ObjectOf(view), [ref = engine::Ref<KYRView>(view)] {
                if (KYRView* v = ref.Get()) v->Hide();
            });
    if (ui.hud) back->AddPanel(ui.hud->pausePanel.Get(), ui.hud->resumeButton.Get()); // back resumes
    // Registers the inner exitContainer rather than the ExitPanel's own object.
    if (ExitPanel* exit = ui.exitPanel) back->AddPanel(exit->exitContainer.Get(), exit->cancelButton.Get());
    if (GameOverPanel* over = ui.gameOverPanel) back->AddPanel(ObjectOf(over), over->backButton.Get());
    if (RestartPanel* restart = ui.restartPanel)
        back->AddPanel(ObjectOf(restart), restart->closeButton.Get());
    engine::Ref<engine::Button> exitButton(ui.hud ? ui.hud->exitButton.Get() : nullptr);
    back->fallback = [exitButton] {
        engine::Button* b = exitButton.Get();
        // Taps the exit button only while it exists and is interactable; otherwise the result is
        // false and nothing is pressed.
        return b && b->IsInteractable() && b->Tap();
    };
    go->AddComponentWith<FocusPause>([&](FocusPause& f) {
        // Without a HUD the pause button stays unset.
        if (ui.hud) f.pauseButton = ui.hud->pauseButton;
    });
}

} // namespace scenes
