/*
 * Counts rewarded ads toward a timed unlock, and builds the panel that offers it. OnWatchAdsClick
 * hands KYRAds a reward callback; each reward raises the count, and the one that reaches
 * kAdsToUnlock runs SusscessAds, which resets the count, starts the closing routine and stores the
 * unlock through Prefs and SaveTimePlay. Apart from that, Update keeps the heart clock current
 * while the container is visible. Build creates the object tree first and adds the component last,
 * with its references filled except for heartPanel.
 */
#include "game/ui/UnlimitedPanel.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/services/KYRTextLocalization.hpp"
#include "game/services/SaveTimePlay.hpp"
#include "game/ui/HeartPanel.hpp"
#include "game/ui/KYRView.hpp"

void UnlimitedPanel::OnEnable() {
    // The guard protects the count as well as the wiring: a panel disabled at 2/3 is still at 2/3
    // when enabled again.
    if (m_wired) return;
    m_wired = true;
    engine::Ref<UnlimitedPanel> self(this);
    if (auto* b = watchAdsButton.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnWatchAdsClick();
        });
    if (auto* b = closeButton.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnCloseClick();
        });
    countClickTime = 0;
    RefreshCountText();
}

void UnlimitedPanel::Update() {
    engine::Label* label = nextHeartText.Get();
    engine::GameObject* container = UnlimitedContainer.Get();
    // A hidden container returns before TickHearts, so this panel asks for the heart time only
    // while the offer shows.
    if (!label || !container || !container->activeInHierarchy()) return;
    SaveTimePlay* s = SaveTimePlay::Instance();
    // A missing SaveTimePlay takes the same path as a negative result, and the label is blanked.
    // Zero is not negative, so it still shows as a clock.
    const int left = s ? s->TickHearts() : -1;
    label->text = left < 0 ? std::string()
                           : KYRLocalizationSystem::GetText("Next heart in") + " " + HeartPanel::Clock(left);
}

void UnlimitedPanel::RefreshCountText() {
    if (auto* l = countClickTimeText.Get())
        l->text = std::to_string(countClickTime) + "/" + std::to_string(kAdsToUnlock);
}

void UnlimitedPanel::ShowUnlimitedContainer() {
    if (auto* c = UnlimitedContainer.Get()) c->SetActive(true);
}

void UnlimitedPanel::OnWatchAdsClick() {
    // The reward may arrive after the panel has gone, for instance with its scene, so the callback
    // resolves the Ref again and drops the reward when it gives null.
    engine::Ref<UnlimitedPanel> self(this);
    KYRAds::ShowRewardAds(
        [self] {
            UnlimitedPanel* p = self.Get();
            if (!p) return;
            p->countClickTime += 1;
            p->RefreshCountText();
            // From 2 the reward makes 3, which passes the test; SusscessAds then puts the count
            // back to 0 within the same call, so the label ends at "0/3".
            if (p->countClickTime >= kAdsToUnlock) p->SusscessAds();
        },
        [] {});
}

void UnlimitedPanel::SusscessAds() {
    countClickTime = 0;
    RefreshCountText();
    if (auto* h = heartPanel.Get()) h->ShowUnlimited();
    // The routine is started only while this object is active in the hierarchy. Otherwise the
    // container keeps its own active flag, and the unlock is still stored below.
    if (gameObject().activeInHierarchy()) StartRoutine(CloseUnlimitedContainer());
    engine::Prefs& prefs = engine::Context::Current().PrefsStore();
    // Both values are written before SaveTimePlay is called, so whatever its methods read from the
    // store is already new.
    prefs.SetInt(SaveTimePlay::kIs24hFree, 1);
    // The constant 5, as the unlock grants it, whatever totalTimePlay is.
    prefs.SetInt(SaveTimePlay::kCurrentTimePlay, 5);
    if (SaveTimePlay* s = SaveTimePlay::Instance()) {
        s->SaveDateTime24hFree();
        s->ShowPlayerPrefs();
    } else {
        engine::Log::Error(
            "[UnlimitedPanel] no SaveTimePlay is running: the unlimited period start is not stored");
    }
}

void UnlimitedPanel::OnCloseClick() {
    if (gameObject().activeInHierarchy()) StartRoutine(CloseUnlimitedContainer());
}

// The container is switched off only after the wait, which gives the hide animation time to play.
// The wait uses real time so that a stopped game clock cannot hold the panel open, and the
// container is looked up again afterwards because it may have gone in the meantime.
engine::Routine UnlimitedPanel::CloseUnlimitedContainer() {
    KYRView::PlayHide(UnlimitedContainer.Get());
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (auto* c = UnlimitedContainer.Get()) c->SetActive(false);
}

void UnlimitedPanel::Inspect(engine::Inspector& in) {
    engine::Publish(in, "heartPanel", heartPanel);
    engine::Publish(in, "UnlimitedContainer", UnlimitedContainer);
    engine::Publish(in, "watchAdsButton", watchAdsButton);
    engine::Publish(in, "closeButton", closeButton);
    engine::Publish(in, "countClickTimeText", countClickTimeText);
    engine::Publish(in, "countClickTime", countClickTime);
    engine::PublishAction(in, "ShowUnlimitedContainer", [this] { ShowUnlimitedContainer(); });
    engine::PublishAction(in, "OnWatchAdsClick", [this] { OnWatchAdsClick(); });
    engine::PublishAction(in, "SusscessAds", [this] { SusscessAds(); });
    engine::PublishAction(in, "OnCloseClick", [this] { OnCloseClick(); });
}

namespace {

// Adds a child with its own RectTransform. The offset passed to Place is zero, so the anchor alone
// decides the position.
engine::GameObject* Placed(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                           engine::Vec2 size) {
    engine::GameObject* g = parent.scene().CreateGameObject(name, &parent.transform());
    g->AddComponent<engine::RectTransform>()->Place(anchor, {0, 0}, size);
    return g;
}

// Pass false for `localized` when code rewrites the text at run time, as it does for the counter
// and the heart clock; otherwise a KYRTextLocalization is attached to the label.
engine::Label* AddText(engine::GameObject& parent, const char* name, const char* text, engine::Vec2 anchor,
                       engine::Vec2 size, float fontSize, engine::Color color, bool localized) {
    engine::GameObject* g = Placed(parent, name, anchor, size);
    auto* l = g->AddComponent<engine::Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    if (localized) g->AddComponent<KYRTextLocalization>();
    return l;
}

engine::Button* AddTextButton(engine::GameObject& parent, const char* name, const char* sprite,
                              const char* caption, engine::Vec2 anchor, engine::Vec2 size) {
    engine::GameObject* g = Placed(parent, name, anchor, size);
    g->AddComponent<engine::Image>()->sprite.name = sprite;
    auto* b = g->AddComponent<engine::Button>();
    // The caption is inset from the button's edges: a 380 by 100 button gets a 360 by 84 text
    // area.
    AddText(*g, "Text", caption, {0.5f, 0.5f}, {size.x - 20, size.y - 16}, 36, engine::Color::White(), true)
        ->bold = true;
    return b;
}

} // namespace

UnlimitedPanel* UnlimitedPanel::Build(engine::Transform* canvas) {
    using engine::Color;
    engine::GameObject& parent = canvas->gameObject();
    engine::GameObject* root = parent.scene().CreateGameObject("UnlimitedPanel", canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();

    engine::GameObject* container = parent.scene().CreateGameObject("UnlimitedContainer", &root->transform());
    container->AddComponent<engine::RectTransform>()->Stretch();
    container->AddComponent<engine::Image>()->color =
        Color::Rgb(8, 10, 24, 240); // hides and blocks the scene
    container->AddComponent<engine::Animator>()->AddStandardStates();
    engine::GameObject* box = Placed(*container, "Box", {0.5f, 0.5f}, {620, 760});
    box->AddComponent<engine::Image>()->sprite.name = "panel_solid";
    AddText(*box, "Title", "Unlimited play", {0.5f, 0.10f}, {560, 70}, 48, Color::White(), true)->bold = true;
    Placed(*box, "Heart", {0.5f, 0.24f}, {120, 120})->AddComponent<engine::Image>()->sprite.name = "heart";
    engine::Label* nextHeart =
        AddText(*box, "nextHeartText", "", {0.5f, 0.355f}, {560, 44}, 30, Color::Rgb(255, 213, 74), false);
    // This sentence spells out its own numbers, so a change to kAdsToUnlock must be repeated here
    // and in the localized texts.
    AddText(*box, "Offer", "Watch 3 ads to get unlimited play for 24 hours", {0.5f, 0.46f}, {560, 100}, 32,
            Color::Rgb(220, 224, 240), true);
    // "0/3" is only the starting text; RefreshCountText replaces it with the real count and limit
    // when the panel is first enabled.
    engine::Label* counter = AddText(*box, "countClickTimeText", "0/3", {0.5f, 0.585f}, {300, 60}, 44,
                                     Color::Rgb(255, 213, 74), false);
    engine::Button* watch =
        AddTextButton(*box, "WatchAdsButton", "button_green", "Watch Ad", {0.5f, 0.72f}, {380, 100});
    engine::Button* close =
        AddTextButton(*box, "CloseButton", "button_red", "Close", {0.5f, 0.87f}, {260, 80});
    // Only the container is hidden. The root's own flag is left on, so the component can run while
    // the offer is closed, and opening it takes a single SetActive on the child.
    container->SetActive(false);

    // The references are filled in the callback instead of after the call returns, because
    // OnEnable wires the buttons just once and needs them by then.
    return root->AddComponentWith<UnlimitedPanel>([&](UnlimitedPanel& p) {
        p.UnlimitedContainer = container;
        p.watchAdsButton = watch;
        p.closeButton = close;
        p.countClickTimeText = counter;
        p.nextHeartText = nextHeart;
    });
}
