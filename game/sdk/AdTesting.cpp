/*
 * Puts an overlay on the current scene from which banner, interstitial and rewarded ads can be
 * tried through AdsManager, with the result shown in one status label. A tap runs a handler that
 * writes a starting text and then calls the manager; for the two full-screen kinds, the manager's
 * callbacks later replace that text with success or failure. Listeners and callbacks hold Refs
 * instead of raw pointers, because an ad can outlast the screen that asked for it.
 */
#include "game/sdk/AdTesting.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/sdk/AdsManager.hpp"
#include "game/sdk/AdsServices.hpp"

namespace Quvel::Example {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Checks the screen and its label separately, as either may be gone when an ad ends; the late
// result is then dropped.
void SetText(const engine::Ref<AdTesting>& self, const char* s) {
    if (AdTesting* a = self.Get())
        if (engine::Label* l = a->text.Get()) l->text = s;
}

// Centres the label's box on `anchor` with no offset and returns the label, so the caller can set
// the rest, such as bold or the status reference.
engine::Label* AddLabel(GameObject& parent, const char* name, const std::string& text, Vec2 anchor, Vec2 size,
                        float fontSize, Color color) {
    GameObject* g = parent.scene().CreateGameObject(name, &parent.transform());
    g->AddComponent<engine::RectTransform>()->Place(anchor, {0, 0}, size);
    auto* l = g->AddComponent<engine::Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    return l;
}

// All buttons share one size, 460 by 110, and the caption box of 440 by 90 leaves a margin of 10
// on each side.
engine::Button* AddButton(GameObject& parent, const char* name, const char* caption, Vec2 anchor,
                          const char* sprite) {
    GameObject* g = parent.scene().CreateGameObject(name, &parent.transform());
    g->AddComponent<engine::RectTransform>()->Place(anchor, {0, 0}, {460, 110});
    g->AddComponent<engine::Image>()->sprite.name = sprite;
    auto* b = g->AddComponent<engine::Button>();
    AddLabel(*g, "Text", caption, {0.5f, 0.5f}, {440, 90}, 38, Color::White())->bold = true;
    return b;
}

} // namespace

// The status names only the request: banner calls take no callbacks, so whether a banner really
// appears is not reported here.
void AdTesting::ShowBanner() {
    if (auto* l = text.Get()) l->text = "Show Banner";
    Ads::AdsManager::Instance()->ShowBanner();
}

void AdTesting::HideBanner() {
    if (auto* l = text.Get()) l->text = "Hide Banner";
    Ads::AdsManager::Instance()->HideBanner();
}

void AdTesting::ShowInter() {
    // Written before the call, because the manager may run the failure callback inside it, for
    // instance when no ad is ready. Written afterwards, this text would hide that result.
    if (auto* l = text.Get()) l->text = "Begin Inter";
    engine::Ref<AdTesting> self(this);
    Ads::AdsManager::Instance()->ShowInterstitialAd([self] { SetText(self, "Success Inter"); },
                                                    [self] { SetText(self, "Failed Inter"); }, 1,
                                                    LevelDifficulty::Normal, Ads::AdsServices::AdWhereHome);
}

// The manager falls back to an interstitial when no rewarded video is ready, so "Success Reward"
// can also mean that an interstitial was closed.
void AdTesting::ShowReward() {
    if (auto* l = text.Get()) l->text = "Begin Reward";
    engine::Ref<AdTesting> self(this);
    Ads::AdsManager::Instance()->ShowRewardedAd([self] { SetText(self, "Success Reward"); },
                                                [self] { SetText(self, "Failed Reward"); }, 10,
                                                LevelDifficulty::Hard, Ads::AdsServices::AdWhereHome);
}

void AdTesting::Inspect(engine::Inspector& in) {
    engine::Publish(in, "text", text);
    // The inspector actions run the same handlers as the buttons, so both ways update the status
    // line alike.
    engine::PublishAction(in, "ShowBanner", [this] { ShowBanner(); });
    engine::PublishAction(in, "HideBanner", [this] { HideBanner(); });
    engine::PublishAction(in, "ShowInter", [this] { ShowInter(); });
    engine::PublishAction(in, "ShowReward", [this] { ShowReward(); });
}

AdTesting* AdTesting::Build(engine::Transform* parent) {
    engine::Scene& scene = engine::Scenes().Current();
    GameObject* root = scene.CreateGameObject("AdTesting", parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = 900;
    // The backdrop catches every tap, so the game below cannot be touched while testing.
    GameObject* backdrop = scene.CreateGameObject("Backdrop", &root->transform());
    backdrop->AddComponent<engine::RectTransform>()->Stretch();
    // An alpha of 235 out of 255 leaves the game faintly visible behind the screen.
    backdrop->AddComponent<engine::Image>()->color = Color::Rgb(16, 18, 34, 235);

    auto* testing = root->AddComponent<AdTesting>();
    AddLabel(*root, "Title", "Ad testing", {0.5f, 0.16f}, {640, 80}, 56, Color::White())->bold = true;
    testing->text = AddLabel(*root, "Status", "Tap a button to try an ad", {0.5f, 0.26f}, {640, 60}, 40,
                             Color::Rgb(255, 213, 74));

    engine::Ref<AdTesting> self(testing);
    // Joins a button to a member function. The listener keeps a Ref and the method pointer and
    // looks the component up at each tap, so a tap after its destruction does nothing.
    auto wire = [self](engine::Button* b, void (AdTesting::*handler)()) {
        b->onClick.AddListener([self, handler] {
            if (AdTesting* a = self.Get()) (a->*handler)();
        });
    };
    wire(AddButton(*root, "ShowBannerButton", "Show Banner", {0.5f, 0.38f}, "button"),
         &AdTesting::ShowBanner);
    wire(AddButton(*root, "HideBannerButton", "Hide Banner", {0.5f, 0.48f}, "button"),
         &AdTesting::HideBanner);
    wire(AddButton(*root, "ShowInterButton", "Show Interstitial", {0.5f, 0.58f}, "button_green"),
         &AdTesting::ShowInter);
    wire(AddButton(*root, "ShowRewardButton", "Show Rewarded", {0.5f, 0.68f}, "button_yellow"),
         &AdTesting::ShowReward);
    engine::Ref<GameObject> rootRef(root);
    AddButton(*root, "CloseButton", "Close", {0.5f, 0.82f}, "button_red")->onClick.AddListener([rootRef] {
        // Closing only deactivates the root. The component and its label still exist, so an ad
        // still running can write its result, and the screen can be shown again by activating it.
        if (GameObject* g = rootRef.Get()) g->SetActive(false);
    });
    return testing;
}

} // namespace Quvel::Example
