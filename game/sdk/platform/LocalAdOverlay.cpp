/*
 * Builds the ad and banner objects once, both inactive, and from then on mirrors the network's
 * state onto them. Update polls the network each frame, switches the two objects on or off and
 * rewrites the texts that change; it never ends an ad itself. The only call that changes the
 * network is the close click, which compares elapsed unscaled time with the ad's length. Fixed
 * texts are kept with their original wording as lookup keys, so they can be translated afresh
 * whenever the ad or the banner appears.
 */
#include "game/sdk/platform/LocalAdOverlay.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/services/KYRLocalizationSystem.hpp"

namespace Quvel::Platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kFrame = 22; // the yellow frame's width, canvas units

// Anchors are fractions of the parent with y growing downwards, so {0.5, 0} is the top centre and
// {0.5, 1} the bottom centre. The offset and size are in canvas units.
GameObject* Child(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* g = parent.scene().CreateGameObject(name, &parent.transform());
    g->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    return g;
}

engine::Label* AddLabel(GameObject& parent, const char* name, const char* text, Vec2 anchor, Vec2 size,
                        float fontSize, Color color, bool bold = false) {
    auto* l = Child(parent, name, anchor, {0, 0}, size)->AddComponent<engine::Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    l->bold = bold;
    return l;
}

// Images made here are decoration and take no raycasts, so a tap on them is left to the backdrop
// behind.
engine::Image* AddImage(GameObject& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 size,
                        Color color = Color::White()) {
    auto* img = Child(parent, name, anchor, {0, 0}, size)->AddComponent<engine::Image>();
    img->sprite.name = sprite;
    img->color = color;
    img->raycastTarget = false;
    return img;
}

} // namespace

// A null parent puts the overlay in the current scene; otherwise it joins the parent's scene and
// hierarchy. The root stays active while its two children are toggled, because Update must keep
// running to notice the next ad.
LocalAdOverlay* LocalAdOverlay::Build(engine::Transform* parent) {
    engine::Scene& scene = parent ? parent->gameObject().scene() : engine::Scenes().Current();
    GameObject* root = scene.CreateGameObject("[LocalAdOverlay]", parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = 32000;
    auto* overlay = root->AddComponent<LocalAdOverlay>();

    // The full-screen house ad, unmistakably an ad and not the game: a striped violet backdrop in
    // a thick yellow frame, an "Ad" badge in the corner, its countdown and its close button.
    GameObject* ad = scene.CreateGameObject("Ad", &root->transform());
    ad->AddComponent<engine::RectTransform>()->Stretch();
    auto* backdrop = ad->AddComponent<engine::Image>(); // catches every tap meant for the game below
    backdrop->color = Color::Rgb(255, 204, 0);          // the frame
    // Leaves 22 units of the yellow backdrop showing on each side: 676 by 1236 inside a 720 by
    // 1280 canvas.
    GameObject* inner = Child(*ad, "Inner", {0.5f, 0.5f}, {0, 0}, {720 - 2 * kFrame, 1280 - 2 * kFrame});
    auto* innerImage = inner->AddComponent<engine::Image>();
    innerImage->color = Color::Rgb(58, 20, 92);
    innerImage->raycastTarget = false;
    // Centres the stripes in seven equal bands, at 1/14, 3/14 and so on up to 13/14 of the height.
    // Odd ones have zero alpha, so only the four even ones show, as a faint 5% white.
    for (int i = 0; i < 7; ++i) {
        engine::Image* stripe = AddImage(*inner, "Stripe", "", {0.5f, (i + 0.5f) / 7.0f}, {720, 70},
                                         Color{1, 1, 1, i % 2 ? 0.0f : 0.05f});
        stripe->gameObject().SetName("Stripe" + std::to_string(i));
    }
    GameObject* badge = Child(*ad, "AdBadge", {0, 0}, {kFrame + 80, kFrame + 40}, {160, 64});
    auto* badgeImage = badge->AddComponent<engine::Image>();
    badgeImage->sprite.name = "button_yellow";
    badgeImage->raycastTarget = false;
    // The badge, countdown and close texts are not passed to Localized, since Update looks them up
    // again on every frame of a showing ad.
    overlay->m_kind = AddLabel(*badge, "Kind", "", {0.5f, 0.5f}, {150, 56}, 30, Color::Rgb(40, 20, 0), true);
    AddImage(*ad, "Moon", "moon", {0.8f, 0.16f}, {130, 130});
    AddImage(*ad, "Star", "star", {0.2f, 0.14f}, {60, 60});
    AddImage(*ad, "Star2", "star", {0.3f, 0.22f}, {36, 36});
    AddLabel(*ad, "Title", "Somnivore", {0.5f, 0.3f}, {640, 110}, 92, Color::White(), true);
    overlay->Localized(AddLabel(*ad, "Tagline", "Get into bed before the ghost gets in.", {0.5f, 0.38f},
                                {640, 60}, 34, Color::Rgb(200, 205, 235)));
    AddImage(*ad, "Bed", "person_in_bed", {0.38f, 0.52f}, {220, 220});
    AddImage(*ad, "Ghost", "ghost0", {0.68f, 0.49f}, {190, 190}, Color{1, 1, 1, 0.9f});
    overlay->Localized(AddLabel(*ad, "Pitch",
                                "Build doors and turrets.\nSurvive 99 waves. Play free tonight!",
                                {0.5f, 0.66f}, {640, 110}, 34, Color::Rgb(255, 213, 74)));
    overlay->m_countdown = AddLabel(*ad, "Countdown", "", {0.5f, 0.76f}, {640, 60}, 40, Color::White(), true);
    GameObject* close = Child(*ad, "CloseButton", {0.5f, 0.87f}, {0, 0}, {420, 110});
    close->AddComponent<engine::Image>()->sprite.name = "button_grey";
    // The listener holds a reference rather than the raw pointer, so a click that arrives after
    // the overlay is gone does nothing.
    engine::Ref<LocalAdOverlay> self(overlay);
    close->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* o = self.Get()) o->OnCloseClick();
    });
    overlay->m_closeText =
        AddLabel(*close, "Text", "Close", {0.5f, 0.5f}, {400, 90}, 36, Color::White(), true);
    // Starting inactive matters beyond hiding it: Update translates the texts on the change from
    // inactive to active.
    ad->SetActive(false);
    overlay->m_ad = ad;

    // The banner strip; it shows the game's name and never catches taps.
    GameObject* banner = scene.CreateGameObject("Banner", &root->transform());
    auto* rect = banner->AddComponent<engine::RectTransform>();
    auto* strip = banner->AddComponent<engine::Image>();
    strip->color = Color::Rgb(30, 34, 70);
    strip->raycastTarget = false;
    AddImage(*banner, "Icon", "ghost0", {0.1f, 0.5f}, {70, 70});
    auto* text = overlay->Localized(AddLabel(*banner, "Text", "Somnivore - sleep tight, build tight",
                                             {0.55f, 0.5f}, {520, 60}, 28, Color::White()));
    // Both the strip and its label must ignore raycasts, or the banner would take taps from the
    // game beneath it.
    text->raycastTarget = false;
    banner->SetActive(false);
    overlay->m_banner = banner;
    overlay->m_bannerRect = rect;
    return overlay;
}

// Copies the network's current state onto the objects, reading it afresh each frame. Each
// reference is tested first, so a part that has been destroyed is skipped and the others still
// update.
void LocalAdOverlay::Update() {
    LocalAdNetwork& net = LocalAdNetwork::Instance();
    const auto& showing = net.Showing();
    if (GameObject* ad = m_ad.Get()) {
        if (showing) {
            if (!ad->activeSelf()) {
                ad->SetActive(true);
                Translate();
            }
            const double elapsed = engine::Time::UnscaledTimeSinceStart() - showing->startedAt;
            // Clamped at zero because an ad stays up after its time runs out, until it is closed.
            // Rounding up keeps the text from reading 0 while time is left: with 5 seconds to show
            // and 3.2 elapsed, 1.8 remain and the text says 2.
            m_remaining = std::max(0.0, showing->showSeconds - elapsed);
            const int seconds = static_cast<int>(std::ceil(m_remaining));
            const bool rewarded = showing->kind == LocalAdKind::Rewarded;
            using Text = KYRLocalizationSystem;
            if (auto* k = m_kind.Get()) k->text = Text::GetText("Ad");
            if (auto* c = m_countdown.Get())
                c->text =
                    m_remaining > 0
                        ? Text::GetText(rewarded ? "Reward in" : "Ad ends in") + " " + std::to_string(seconds)
                        : Text::GetText(rewarded ? "Reward earned!" : "Thanks for watching");
            // The warning about the lost reward is tied to the same remaining time as the
            // countdown, so it disappears when the text turns to "Reward earned!". An interstitial
            // has nothing to lose and keeps the plain label.
            if (auto* t = m_closeText.Get())
                t->text = Text::GetText(rewarded && m_remaining > 0 ? "Close (no reward)" : "Close");
        } else if (ad->activeSelf()) {
            ad->SetActive(false);
        }
    }
    if (GameObject* banner = m_banner.Get()) {
        // A full-screen ad hides the banner: nothing of another ad lies over it.
        const BannerState* b = showing ? nullptr : net.VisibleBanner();
        // The banner also counts as newly shown when a full-screen ad closes and uncovers it, so
        // its text is translated again then.
        if (b && !banner->activeSelf()) {
            banner->SetActive(true);
            Translate();
        }
        if (!b && banner->activeSelf()) banner->SetActive(false);
        if (b)
            if (auto* r = m_bannerRect.Get()) {
                // A width of 320 becomes 640 canvas units; 400 would give 800 and is cut to the
                // canvas width of 720. Placing the strip every frame lets a changed width or
                // anchor take effect while it is visible.
                const float width = std::min(720.0f, b->width * kUnitsPerDp);
                const bool top = b->anchor == BannerAnchor::TopCenter;
                // The offset of half the height, 50 units down from the top or up from the bottom,
                // brings the whole strip inside the canvas edge.
                r->Place({0.5f, top ? 0.0f : 1.0f}, {0, top ? kBannerHeight / 2 : -kBannerHeight / 2},
                         {width, kBannerHeight});
            }
    }
}

// The original text is stored before it is overwritten, because it is the lookup key. Storing the
// translated text instead would make later lookups fail after a language change. Returns the label
// so that calls can be chained.
engine::Label* LocalAdOverlay::Localized(engine::Label* label) {
    m_localized.push_back({label, label->text});
    label->text = KYRLocalizationSystem::GetText(label->text);
    return label;
}

void LocalAdOverlay::Translate() {
    for (const auto& [label, key] : m_localized)
        if (engine::Label* l = label.Get()) l->text = KYRLocalizationSystem::GetText(key);
}

// Does nothing without an ad on screen, so a second click after closing is harmless. The small
// tolerance absorbs rounding in the time subtraction: for a 5 second ad, 4.9999995 elapsed counts
// as watched to the end, 4.9 does not. The flag decides the reward of a rewarded ad.
void LocalAdOverlay::OnCloseClick() {
    LocalAdNetwork& net = LocalAdNetwork::Instance();
    if (!net.Showing()) return;
    const double elapsed = engine::Time::UnscaledTimeSinceStart() - net.Showing()->startedAt;
    net.CloseShowingAd(elapsed + 1e-6 >= net.Showing()->showSeconds);
}

void LocalAdOverlay::Inspect(engine::Inspector& in) {
    engine::PublishComputed(in, "adVisible", [this] { return m_ad && m_ad->activeSelf(); });
    engine::PublishComputed(in, "bannerVisible", [this] { return m_banner && m_banner->activeSelf(); });
    // Holds the value from the last Update that saw an ad; closing the ad does not reset it, so
    // read it together with adVisible.
    engine::PublishComputed(in, "remaining", [this] { return m_remaining; });
    // Takes the same path as a real click, so closing early from the inspector also withholds the
    // reward.
    engine::PublishAction(in, "OnCloseClick", [this] { OnCloseClick(); });
}

} // namespace Quvel::Platform
