/*
 * Builds the heart counter and refreshes it every frame from the preference store and
 * SaveTimePlay. Update first checks for unlimited play and, if it is on, shows that look and
 * stops; otherwise it advances the hearts through TickHearts and writes the count and the
 * remaining time. Build creates the counter together with its UnlimitedPanel and links the two to
 * each other, and OnEnable connects the button to that panel.
 */
#include "game/ui/HeartPanel.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/services/SaveTimePlay.hpp"
#include "game/ui/UnlimitedPanel.hpp"

void HeartPanel::OnEnable() {
    if (m_wired) return;
    m_wired = true;
    // The handler holds a Ref instead of a bare pointer and resolves it at the tap, so a tap after
    // the counter is gone does nothing. The unlimited panel is also looked up only then, so it may
    // be assigned after the wiring.
    if (auto* b = unlimitedButton.Get())
        b->onClick.AddListener([self = engine::Ref<HeartPanel>(this)] {
            if (auto* h = self.Get())
                if (auto* p = h->unlimitedPanel.Get()) p->ShowUnlimitedContainer();
        });
}

void HeartPanel::ShowUnlimited() {
    if (auto* l = heartCountText.Get()) l->text = KYRLocalizationSystem::GetText("Unlimited");
    if (auto* l = nextHeartText.Get()) l->text.clear();
    if (auto* b = unlimitedButton.Get()) b->gameObject().SetActive(false);
}

// Negative input counts as 0 and gives "0:00". 599 gives "9:59", and 3661 gives "1:01:01", where
// the minutes are 3661 / 60 % 60 = 1.
std::string HeartPanel::Clock(int seconds) {
    seconds = std::max(0, seconds);
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char buffer[32];
    if (h > 0)
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", h, m, s);
    else
        std::snprintf(buffer, sizeof buffer, "%d:%02d", m, s);
    return buffer;
}

void HeartPanel::Update() {
    // While unlimited play is on, the early return also skips TickHearts, so this panel does not
    // advance the hearts.
    if (engine::Context::Current().PrefsStore().GetInt(SaveTimePlay::kIs24hFree) == 1) {
        ShowUnlimited();
        return;
    }
    std::string next;
    if (SaveTimePlay* s = SaveTimePlay::Instance()) {
        // TickHearts runs before the count is read, so a heart gained in this frame already shows.
        // A negative result leaves the time text empty.
        if (const int left = s->TickHearts(); left >= 0) next = Clock(left);
        if (auto* l = heartCountText.Get())
            l->text = std::to_string(s->currentTimePlayPrefs) + "/" + std::to_string(s->totalTimePlay);
    }
    if (auto* l = nextHeartText.Get()) l->text = next;
    // Undoes the hiding done by ShowUnlimited, so the button comes back in the first frame after
    // unlimited play ends.
    if (auto* b = unlimitedButton.Get()) b->gameObject().SetActive(true);
}

void HeartPanel::Inspect(engine::Inspector& in) {
    engine::Publish(in, "heartCountText", heartCountText);
    engine::Publish(in, "nextHeartText", nextHeartText);
    engine::Publish(in, "unlimitedButton", unlimitedButton);
    engine::Publish(in, "unlimitedPanel", unlimitedPanel);
}

HeartPanel* HeartPanel::Build(engine::Transform* canvas) {
    using engine::Color;
    engine::Scene& scene = canvas->gameObject().scene();
    engine::GameObject* root = scene.CreateGameObject("HeartPanel", canvas);
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Anchor and pivot at 0, 0 measure the offset from the top-left corner, with y growing
    // downward.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = {24, 24};
    rect->sizeDelta = {330, 116};
    root->AddComponent<engine::Image>()->sprite.name = "panel";

    engine::GameObject* heart = scene.CreateGameObject("Heart", &root->transform());
    heart->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {50, 0}, {70, 70});
    auto* heartImage = heart->AddComponent<engine::Image>();
    heartImage->sprite.name = "heart";
    heartImage->raycastTarget = false;

    engine::GameObject* count = scene.CreateGameObject("heartCountText", &root->transform());
    count->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {150, -16}, {150, 60});
    auto* label = count->AddComponent<engine::Label>();
    label->fontSize = 40;
    label->bold = true;
    label->color = Color::White();

    engine::GameObject* nextHeart = scene.CreateGameObject("nextHeartText", &root->transform());
    nextHeart->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {150, 32}, {150, 34});
    auto* nextLabel = nextHeart->AddComponent<engine::Label>();
    nextLabel->fontSize = 26;
    nextLabel->color = Color::Rgb(255, 213, 74);

    engine::GameObject* plus = scene.CreateGameObject("UnlimitedButton", &root->transform());
    plus->AddComponent<engine::RectTransform>()->Place({1, 0.5f}, {-45, 0}, {70, 70});
    plus->AddComponent<engine::Image>()->sprite.name = "plus";
    auto* button = plus->AddComponent<engine::Button>();

    UnlimitedPanel* unlimited = UnlimitedPanel::Build(canvas);
    // OnEnable marks itself done even when unlimitedButton is null, and would never wire it later.
    // The references are therefore set in the callback, not after the call.
    auto* panel = root->AddComponentWith<HeartPanel>([&](HeartPanel& h) {
        h.heartCountText = label;
        h.nextHeartText = nextLabel;
        h.unlimitedButton = button;
        h.unlimitedPanel = unlimited;
    });
    // The back link has to wait until here, since the unlimited panel is created first and the
    // counter did not exist then.
    unlimited->heartPanel = panel;
    return panel;
}
