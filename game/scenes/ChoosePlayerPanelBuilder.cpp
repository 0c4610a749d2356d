/*
 * Builds the character and ghost selection panels: a dimmed backdrop, a window sized to the number
 * of cards, the cards, and ad buttons lying over all but the first. Each of the two entry points
 * turns its chooser's candidates into a list of picture names and hands it, with a callback that
 * adds the right panel component, to one shared builder. List positions tie the parts together:
 * look i, card i and candidate i belong to each other, while ad button i belongs to card i + 1.
 * Taps reach the panel as these indexes.
 */
#include "game/scenes/ChoosePlayerPanelBuilder.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/PersonMovement.hpp"
#include "game/services/KYRTextLocalization.hpp"
#include "game/ui/ChooseGhost.hpp"
#include "game/ui/ChooseGhostPanel.hpp"
#include "game/ui/ChoosePlayer.hpp"
#include "game/ui/ChoosePlayerPanel.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kPerRow = 3;
// Three cards with their gaps leave a margin inside the window's rounded border.
constexpr Vec2 kCard{170, 240};
// Pitches run from centre to centre: 190 leaves 20 between cards 170 wide, and a full row spans 2
// * 190 + 170 = 550 of the window's 660. Down the window, 280 leaves 40 between rows.
constexpr float kCardPitchX = 190;
constexpr float kCardPitchY = 280;

// The helpers below fetch the RectTransform without a null check, so it has to be added here.
GameObject* Widget(GameObject& parent, const std::string& name) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent.transform());
    go->AddComponent<engine::RectTransform>();
    return go;
}

engine::Image* AddImage(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                        Vec2 at, Vec2 size, Color color = Color::White(), bool catchesPointer = false) {
    GameObject* go = Widget(parent, name);
    go->GetComponent<engine::RectTransform>()->Place(anchor, at, size);
    return go->AddComponentWith<engine::Image>([&](engine::Image& img) {
        img.sprite = {sprite};
        img.color = color;
        img.preserveAspect = true;
        // Off unless asked for: the pictures lie on top of the card buttons and would otherwise
        // take the taps meant for them.
        img.raycastTarget = catchesPointer;
    });
}

void AddCaption(GameObject& parent, const std::string& text, Vec2 anchor, Vec2 size, float fontSize) {
    GameObject* go = Widget(parent, "Label");
    go->GetComponent<engine::RectTransform>()->Place(anchor, {0, 0}, size);
    go->AddComponentWith<engine::Label>([&](engine::Label& l) {
        l.text = text;
        l.fontSize = fontSize;
        l.bold = true;
        l.raycastTarget = false;
    });
    // Comes after the label, whose text is the English wording to be translated.
    go->AddComponent<KYRTextLocalization>();
}

// A card-sized button at `at` in the window, with the animator its taps play "ButtonClickAnim" on.
GameObject* CardButton(GameObject& window, const std::string& name, const std::string& face, Vec2 at) {
    GameObject* go = Widget(window, name);
    go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, at, kCard);
    go->AddComponentWith<engine::Image>([&](engine::Image& img) { img.sprite = {face}; });
    go->AddComponent<engine::Button>();
    go->AddComponentWith<engine::Animator>([](engine::Animator& a) { a.AddStandardStates(); });
    return go;
}

// Never returns an empty name: a missing person, renderer or sprite gives "person", so every
// candidate still gets a card with a picture.
std::string LookOf(const PersonMovement* person) {
    if (person) {
        const engine::SpriteRenderer* face =
            person->isHasHead ? person->headSprite.Get() : person->bodySprite.Get();
        if (face && !face->sprite.empty()) return face->sprite.name;
    }
    return "person";
}

// Binds a tap of the card: "ButtonClickAnim", then `handler`.
void OnTap(GameObject& buttonObject, std::function<void()> handler) {
    // Held as a testable reference, so a tap without an animator still runs the handler.
    engine::Ref<engine::Animator> anim(buttonObject.GetComponent<engine::Animator>());
    buttonObject.GetComponent<engine::Button>()->onClick.AddListener([anim, handler = std::move(handler)] {
        if (anim) anim->Play("ButtonClickAnim");
        handler();
    });
}

// The selection with one card per entry of `looks` (the cards' pictures); `addPanel` puts the panel
// component on the root and sets its chooser.
ChoosePlayerPanel* BuildChoicePanel(engine::Transform& canvas, const std::string& name,
                                    const std::string& titleText, const std::vector<std::string>& looks,
                                    const std::function<ChoosePlayerPanel*(GameObject&)>& addPanel) {
    engine::Scene& scene = canvas.gameObject().scene();
    GameObject* root = scene.CreateGameObject(name, &canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();

    GameObject* content = Widget(*root, "content");
    content->GetComponent<engine::RectTransform>()->Stretch();
    content->AddComponentWith<engine::Animator>([](engine::Animator& a) {
        a.AddStandardStates();
        a.defaultState = "Show";
    });
    // Only the content starts hidden. The panel component goes on the root, which is left active.
    content->SetActive(false);

    // The dim catches every tap, so nothing of the match behind reacts while choosing.
    GameObject* dim = Widget(*content, "Dim");
    // Created before the window, so it is drawn beneath it.
    dim->GetComponent<engine::RectTransform>()->Stretch();
    dim->AddComponentWith<engine::Image>([](engine::Image& img) { img.color = Color{0, 0, 0, 0.65f}; });

    const size_t count = looks.size();
    // Rounds up: 3 cards make (3 + 2) / 3 = 1 row, 4 make 2. An empty list counts as one row, so
    // the window keeps a height of 520.
    const int rows = count == 0 ? 1 : static_cast<int>((count + kPerRow - 1) / kPerRow);
    // Together with the 60 in `cardAt`, this keeps the first row's top edge 200 below the window's
    // top and the last row's lower edge 80 above its bottom, for any number of rows. Two rows give
    // a height of 800 with cards from 200 to 720.
    const float windowHeight = 240 + rows * kCardPitchY;
    engine::Image* window = AddImage(*content, "Window", "panel", {0.5f, 0.5f}, {0, 0}, {660, windowHeight},
                                     Color::White(), true);
    // AddImage keeps the picture's proportions; the window has to fill its whole rectangle,
    // whatever the row count.
    window->preserveAspect = false;
    GameObject& win = window->gameObject();
    {
        GameObject* title = Widget(win, "Title");
        title->GetComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 80}, {640, 80});
        title->AddComponentWith<engine::Label>([&](engine::Label& l) {
            l.text = titleText;
            l.fontSize = 44;
            l.bold = true;
            l.raycastTarget = false;
        });
        title->AddComponent<KYRTextLocalization>();
    }

    // Card i's centre, relative to the window's centre; rows fill left to right, each row centred.
    auto cardAt = [&](size_t i) {
        const int row = static_cast<int>(i) / kPerRow;
        // Cannot wrap below zero, since i < count means that row * kPerRow is below count too.
        // With 5 cards, card 4 is in row 1 with inRow 2, so its column is 1 - 0.5 = 0.5 and its
        // place is x = 95, y = 60 + 0.5 * 280 = 200.
        const size_t inRow = std::min<size_t>(kPerRow, count - static_cast<size_t>(row) * kPerRow);
        const float column =
            static_cast<float>(static_cast<int>(i) % kPerRow) - (static_cast<float>(inRow) - 1) / 2;
        const float y = 60 + (static_cast<float>(row) - (static_cast<float>(rows) - 1) / 2) * kCardPitchY;
        return Vec2{column * kCardPitchX, y};
    };

    std::vector<engine::Ref<GameObject>> chooseButtons, chooseButtonsAds;
    for (size_t i = 0; i < count; ++i) {
        GameObject* card = CardButton(win, "chooseButton" + std::to_string(i), "button_green", cardAt(i));
        AddImage(*card, "Look", looks[i], {0.5f, 0.4f}, {0, 0}, {130, 130});
        AddCaption(*card, i == 0 ? "Free" : "Play", {0.5f, 0.86f}, {160, 50}, 36);
        chooseButtons.emplace_back(card);
    }
    // Ad button i stands over card i + 1 (drawn after it, so on top) until it unlocks that card.
    for (size_t i = 0; i + 1 < count; ++i) {
        // With 3 cards, ad buttons 0 and 1 cover cards 1 and 2. The loop tests i + 1 < count
        // because count - 1 would wrap around on an empty list.
        GameObject* ad =
            CardButton(win, "chooseButtonAds" + std::to_string(i), "button_yellow", cardAt(i + 1));
        AddImage(*ad, "Look", looks[i + 1], {0.5f, 0.36f}, {0, 0}, {120, 120},
                 Color{0.25f, 0.25f, 0.3f, 0.85f});
        AddImage(*ad, "Lock", "lock", {0.5f, 0.36f}, {0, 0}, {64, 64});
        AddImage(*ad, "AdIcon", "ad", {0, 0}, {32, 32}, {44, 44});
        // Room for two lines between the lock and the card's lower edge: a longer translation
        // ("Ver anuncio") wraps instead of shrinking, and keeps a margin above that edge.
        AddCaption(*ad, "Watch Ad", {0.5f, 0.79f}, {156, 76}, 26);
        chooseButtonsAds.emplace_back(ad);
    }

    // `addPanel` sets only the chooser. The buttons and the content follow once it has returned,
    // so the panel cannot count on them while it is being added.
    ChoosePlayerPanel* panel = addPanel(*root);
    panel->chooseButtons = chooseButtons;
    panel->chooseButtonsAds = chooseButtonsAds;
    panel->content = content;
    // The handlers live on the buttons, so they test a reference to the panel and do nothing once
    // it is gone.
    engine::Ref<ChoosePlayerPanel> self(panel);
    for (size_t i = 0; i < chooseButtons.size(); ++i)
        OnTap(*chooseButtons[i], [self, i] {
            if (self) self->ChoosePlayerOnClick(static_cast<int>(i));
        });
    for (size_t i = 0; i < chooseButtonsAds.size(); ++i)
        OnTap(*chooseButtonsAds[i], [self, i] {
            // This is the ad button's own index, one less than that of the card it covers.
            if (self) self->ChooseAdsOnClick(static_cast<int>(i));
        });
    return panel;
}

} // namespace

ChoosePlayerPanel* BuildChoosePlayerPanel(engine::Transform& canvas, ChoosePlayer& choosePlayer) {
    std::vector<std::string> looks;
    // Empty references get a card too; skipping one would shift the later cards away from their
    // players' indexes.
    for (const engine::Ref<PersonMovement>& person : choosePlayer.players)
        looks.push_back(LookOf(person.Get()));
    engine::Ref<ChoosePlayer> chooser(&choosePlayer);
    return BuildChoicePanel(canvas, "ChoosePlayerPanel", "Choose your character", looks,
                            [&](GameObject& root) {
                                return root.AddComponentWith<ChoosePlayerPanel>(
                                    [&](ChoosePlayerPanel& p) { p.choosePlayer = chooser; });
                            });
}

ChooseGhostPanel* BuildChooseGhostPanel(engine::Transform& canvas, ChooseGhost& chooseGhost) {
    std::vector<std::string> looks;
    for (const engine::Ref<GameObject>& look : chooseGhost.ghosts) {
        const engine::SpriteRenderer* sprite = look ? look->GetComponent<engine::SpriteRenderer>() : nullptr;
        looks.push_back(sprite && !sprite->sprite.empty() ? sprite->sprite.name : "ghost0");
    }
    engine::Ref<ChooseGhost> chooser(&chooseGhost);
    // The shared builder returns the base type, so the callback stores the derived pointer here.
    // Capturing it by reference works because the builder calls the callback before it returns.
    ChooseGhostPanel* ghostPanel = nullptr;
    BuildChoicePanel(canvas, "ChooseGhostPanel", "Choose your ghost", looks, [&](GameObject& root) {
        ghostPanel =
            root.AddComponentWith<ChooseGhostPanel>([&](ChooseGhostPanel& p) { p.chooseGhost = chooser; });
        return ghostPanel;
    });
    return ghostPanel;
}
