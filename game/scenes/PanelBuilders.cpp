/*
 * Builds the match scene's panels and the row templates of the build menu, mostly from the small
 * makers in `widgets`. A typical panel builder creates a root under the canvas, adds its box,
 * texts and buttons, then adds the panel component with pointers to those widgets, and last
 * switches the object off. The component comes after the widgets because its fields are filled
 * from them. The build menu differs: its rows are not made here but registered as template
 * functions, and BuildBuildPanel gives the panel those templates and the parent to put rows under.
 * Most buttons are handed over through component fields, while a few get their tap handler here.
 */
#include "game/scenes/PanelBuilders.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/VerticalLayout.hpp"
#include "game/scenes/PanelWidgets.hpp"
#include "game/services/LoadScene.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/DefaultPanel.hpp"
#include "game/ui/ErrorPanel.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GameWinPanel.hpp"
#include "game/ui/ItemBuildUI.hpp"
#include "game/ui/ItemBuildUIFree.hpp"
#include "game/ui/ItemMaxUpgradeUI.hpp"
#include "game/ui/ItemRemoveUI.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"
#include "game/ui/RestartPanel.hpp"
#include "game/ui/UpgradePanel.hpp"

namespace {

using engine::Vec2;
using namespace widgets;

// One row of the build list. The list is 660 wide with 8 of padding on each side, which leaves
// 644, so a 640 row fits; a wider row would be cut by the list's mask.
constexpr Vec2 kEntrySize{640, 170};

// What every entry shows: the record's icon, name and description, on the left of the row.
struct EntryFace {
    engine::Image* icon;
    engine::Label* name;
    engine::Label* description;
};

// Lays out the left part of a row and returns pointers for the caller to wire. The description's
// top stays at 64 whatever its height, since the centre is 36 + 28 + half the height: a height of
// 56 gives centre 92 and covers 64 to 120, a height of 84 gives centre 106 and covers 64 to 148.
// `root` must not have a RectTransform or an Image yet, because both are added here.
EntryFace BuildEntryFace(engine::GameObject& root, float descriptionHeight) {
    root.AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 0}, kEntrySize);
    root.AddComponent<engine::Image>()->sprite = {"panel"};
    engine::Transform& t = root.transform();
    EntryFace face;
    face.icon = Picture(t, "icon", "", {0, 0.5f}, {76, 0}, {112, 112});
    face.name = Text(t, "nameText", "", {0, 0}, {309, 36}, {322, 48}, 27, kText, true, false,
                     engine::TextAlign::Left);
    face.description = Text(t, "descriptionText", "", {0, 0}, {309, 36 + 28 + descriptionHeight / 2},
                            {322, descriptionHeight}, 22, kTextSoft, false, false, engine::TextAlign::Left);
    return face;
}

// Puts the row's button at the right edge. In a 640 row its centre is at 552, so it covers 477 to
// 627, while the name and description end at 470. Widening either side needs the other one
// checked.
engine::Button* EntryButton(engine::GameObject& root, const std::string& name, const std::string& sprite,
                            const std::string& caption) {
    return CaptionButton(root.transform(), name, sprite, caption, {1, 0.5f}, {-88, 0}, {150, 84}, 28);
}

// The row with a price line. It takes the shorter description, 56 high, because that text must end
// (at 120) above the price labels, which are centred 28 above the bottom of the 170 row and so
// begin at 124.
void BuildPaidEntry(engine::GameObject& root) {
    EntryFace face = BuildEntryFace(root, 56);
    engine::Transform& t = root.transform();
    // The price line runs left to right as icon, amount, icon, amount: 149 to 183, 186 to 302, 309
    // to 343 and 346 to 462. It stops before the button's left edge at 477.
    Picture(t, "CoinIcon", "coin", {0, 1}, {166, -28}, {34, 34});
    engine::Label* coins = Text(t, "coinText", "", {0, 1}, {244, -28}, {116, 36}, 26, kTextGold, true, false,
                                engine::TextAlign::Left);
    Picture(t, "EnergyIcon", "energy", {0, 1}, {326, -28}, {34, 34});
    engine::Label* energy = Text(t, "energyText", "", {0, 1}, {404, -28}, {116, 36}, 26, kText, true, false,
                                 engine::TextAlign::Left);
    engine::Button* button = EntryButton(root, "buildButton", "button_green", "Build");
    // ButtonNode puts the Image on the same object as the Button, so this lookup finds the
    // button's background and not a child picture. The entry holds it apart from the button
    // itself.
    engine::Image* buttonImage = button->gameObject().GetComponent<engine::Image>();
    root.AddComponentWith<ItemBuildUI>([&](ItemBuildUI& e) {
        e.icon = face.icon;
        e.nameText = face.name;
        e.descriptionText = face.description;
        e.coinText = coins;
        e.energyText = energy;
        e.buildButtonImage = buttonImage;
        e.buildButton = button;
    });
}

// An entry of type `Entry` whose only control is the button `buttonName`, held in `Entry::*field`.
template <class Entry>
void BuildOneButtonEntry(engine::GameObject& root, engine::Ref<engine::Button> Entry::*field,
                         const std::string& buttonName, const std::string& sprite, const std::string& caption,
                         bool adBadge) {
    // With no price line below, the description may be 84 high and reach down to 148 of the row's
    // 170.
    EntryFace face = BuildEntryFace(root, 84);
    engine::Button* button = EntryButton(root, buttonName, sprite, caption);
    if (adBadge) AdBadge(button->transform());
    root.AddComponentWith<Entry>([&](Entry& e) {
        e.icon = face.icon;
        e.nameText = face.name;
        e.descriptionText = face.description;
        // The member pointer lets one function serve entry classes whose button fields have
        // different names.
        e.*field = button;
    });
}

void BuildFreeEntry(engine::GameObject& root) {
    // `Entry` is deduced from the member pointer. The field must therefore be declared in the
    // entry class itself: for an inherited field the compiler would deduce the base class and that
    // component would be added instead.
    BuildOneButtonEntry(root, &ItemBuildUIFree::buildButton, "buildButton", "button_yellow", "Free", true);
}

void BuildRemoveEntry(engine::GameObject& root) {
    // The space after the word is part of the caption, and the caption is localized with its
    // English text as the key, so trimming it here would change the key.
    BuildOneButtonEntry(root, &ItemRemoveUI::removeButton, "removeButton", "button_red", "Remove ", false);
}

void BuildMaxEntry(engine::GameObject& root) {
    // The button goes into the field `removeButton` here too, although its caption says "Maximum".
    BuildOneButtonEntry(root, &ItemMaxUpgradeUI::removeButton, "removeButton", "button_grey", "Maximum",
                        false);
}

// A stretched, dimmed panel root carrying the standard states, opening with "Show".
engine::GameObject* ModalRoot(engine::Transform& canvas, const std::string& name) {
    // Backdrop puts an Image on the root itself. BuildGameOverPanel relies on that when it fetches
    // the Image to change its colour. The root is returned active, so callers hide it once the
    // panel is complete.
    engine::Image* backdrop = Backdrop(canvas, name);
    Animate(backdrop->gameObject(), "Show");
    return &backdrop->gameObject();
}

// Adds a handler next to whatever else listens to the button; it replaces nothing. The handler is
// taken by value and moved into the listener, so it must own what it captures or hold it by a
// checked reference.
template <class F> void OnTap(engine::Button* button, F handler) {
    button->onClick.AddListener(std::move(handler));
}

} // namespace

// Pairs each template path with the function that builds its row. It needs a current engine
// context, since the registry is taken from there.
BuildMenuTemplates RegisterBuildMenuTemplates() {
    engine::TemplateRegistry& registry = engine::Context::Current().Templates();
    BuildMenuTemplates t;
    t.buildItem = registry.Register(kBuildItemTemplate, BuildPaidEntry);
    t.buildItemFree = registry.Register(kBuildItemFreeTemplate, BuildFreeEntry);
    t.removeItem = registry.Register(kRemoveItemTemplate, BuildRemoveEntry);
    t.maxUpgradeItem = registry.Register(kMaxUpgradeItemTemplate, BuildMaxEntry);
    return t;
}

// The root gets no Image here, so it neither dims the canvas nor catches taps, and it is left
// active, unlike the panels that are built hidden.
DefaultPanel* BuildDefaultPanel(engine::Transform& canvas) {
    return Stretched(canvas, "DefaultPanel")->AddComponent<DefaultPanel>();
}

BuildPanel* BuildBuildPanel(engine::Transform& canvas) {
    const BuildMenuTemplates templates = RegisterBuildMenuTemplates();
    engine::GameObject* root = ModalRoot(canvas, "BuildPanel");
    // The sheet ends above the bottom strip where a banner advertisement shows.
    engine::Image* sheet = Box(root->transform(), "Sheet", {0.5f, 1}, {0, -520}, {700, 820});
    // The children below are placed inside the sheet's own 700 by 820 rectangle. On a canvas 1280
    // high the sheet covers 350 to 1170, which keeps 110 units free at the bottom.
    engine::Transform& s = sheet->transform();
    Text(s, "Title", "Build", {0.5f, 0}, {0, 58}, {460, 70}, 48, kText, true, true);
    engine::Button* close = ButtonNode(s, "CloseButton", "button_red", {1, 0}, {-58, 58}, {84, 84});
    // The cross is a Picture and so ignores the pointer; a tap on it reaches the button
    // underneath.
    Picture(close->transform(), "Icon", "close", {0.5f, 0.5f}, {0, 0}, {52, 52});

    // The list covers 106 to 806 of the sheet's 820, starting just below the close button, which
    // ends at 100.
    engine::GameObject* scroll = Node(s, "Scroll", {0.5f, 0}, {0, 456}, {660, 700});
    scroll->AddComponent<engine::Image>()->color = engine::Color::Clear(); // catches the drags
    scroll->AddComponent<engine::RectMask>();
    engine::GameObject* content = scroll->scene().CreateGameObject("Content", &scroll->transform());
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    // The content spans the list's full width and hangs from its top edge. With the pivot at the
    // top too, added height extends downwards and the first row stays in place. A zero `sizeDelta`
    // means exactly the parent's width and no height of its own.
    contentRect->anchorMin = {0, 0};
    contentRect->anchorMax = {1, 0};
    contentRect->pivot = {0.5f, 0};
    contentRect->sizeDelta = {0, 0};
    content->AddComponentWith<engine::VerticalLayout>([](engine::VerticalLayout& l) {
        l.spacing = 14;
        l.paddingLeft = l.paddingRight = 8;
        l.paddingTop = l.paddingBottom = 8;
        // The content's height follows its rows. Three rows need 3 * 170 + 2 * 14 + 16 = 554 and
        // fit in the 700 high list; four need 738 and have to scroll.
        l.fitHeight = true;
    });
    scroll->AddComponentWith<engine::ScrollRect>([&](engine::ScrollRect& r) {
        r.horizontal = false;
        r.content = contentRect;
    });

    auto* panel = root->AddComponentWith<BuildPanel>([&](BuildPanel& p) {
        p.buildItem = templates.buildItem;
        p.buildItemFree = templates.buildItemFree;
        p.removeItem = templates.removeItem;
        p.maxUpgradeItem = templates.maxUpgradeItem;
        // Rows must go under the content object, not under the scroll object, or the layout would
        // not stack them and they would not move with the list.
        p.buildItemParent = &content->transform();
    });
    // The listener keeps a Ref and checks it on each tap, so a tap does nothing if the Ref no
    // longer yields a panel.
    OnTap(close, [self = engine::Ref<BuildPanel>(panel)] {
        if (BuildPanel* p = self.Get()) p->OnCloseButtonClick();
    });
    // Hidden only after the wiring is done. The "Show" state then plays when the panel is switched
    // on.
    root->SetActive(false);
    return panel;
}

// The two buttons share the bottom line of the 620 wide box: centres 140 either side of the middle
// and a width of 240 give 50 to 290 and 330 to 570, a gap of 40. Their taps are left to the
// component, which receives both buttons.
UpgradePanel* BuildUpgradePanel(engine::Transform& canvas) {
    engine::GameObject* root = ModalRoot(canvas, "UpgradePanel");
    engine::Transform& box = Box(root->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {620, 620})->transform();
    engine::Image* icon = Picture(box, "icon", "upgrade", {0.5f, 0}, {0, 110}, {140, 140});
    engine::Label* name = Text(box, "nameText", "", {0.5f, 0}, {0, 220}, {560, 60}, 40, kText, true);
    engine::Label* description =
        Text(box, "descriptionText", "", {0.5f, 0}, {0, 300}, {560, 90}, 28, kTextSoft);
    Picture(box, "CoinIcon", "coin", {0.5f, 0}, {-150, 390}, {40, 40});
    engine::Label* coins = Text(box, "coinText", "", {0.5f, 0}, {-70, 390}, {120, 44}, 30, kTextGold, true,
                                false, engine::TextAlign::Left);
    Picture(box, "EnergyIcon", "energy", {0.5f, 0}, {60, 390}, {40, 40});
    engine::Label* energy = Text(box, "energyText", "", {0.5f, 0}, {140, 390}, {120, 44}, 30, kText, true,
                                 false, engine::TextAlign::Left);
    engine::Button* upgrade =
        CaptionButton(box, "upgradeButton", "button_green", "Upgrade", {0.5f, 1}, {-140, -80}, {240, 96});
    engine::Button* ads =
        CaptionButton(box, "adsButton", "button_yellow", "Free", {0.5f, 1}, {140, -80}, {240, 96});
    AdBadge(ads->transform());
    auto* panel = root->AddComponentWith<UpgradePanel>([&](UpgradePanel& p) {
        p.icon = icon;
        p.nameText = name;
        p.descriptionText = description;
        p.coinText = coins;
        p.energyText = energy;
        p.upgradeButton = upgrade;
        p.adsButton = ads;
    });
    root->SetActive(false);
    return panel;
}

ErrorPanel* BuildErrorPanel(engine::Transform& canvas) {
    // A plain stretched root instead of ModalRoot: the screen behind is not dimmed and taps beside
    // the box are not caught by this panel. The animator that ModalRoot would add is therefore
    // added by hand.
    engine::GameObject* root = Stretched(canvas, "ErrorPanel");
    Animate(*root, "Show");
    engine::Image* box = Box(root->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {620, 220});
    Picture(box->transform(), "Icon", "lock", {0, 0.5f}, {70, 0}, {80, 80});
    engine::Label* text =
        Text(box->transform(), "errorText", "", {0.5f, 0.5f}, {50, 0}, {470, 190}, 34, kText, true);
    auto* panel = root->AddComponentWith<ErrorPanel>([&](ErrorPanel& p) { p.errorText = text; });
    root->SetActive(false);
    return panel;
}

ExitPanel* BuildExitPanel(engine::Transform& canvas) {
    engine::GameObject* root = Stretched(canvas, "ExitPanel");
    root->AddComponent<LoadScene>();
    // The backdrop is a child of the root, so switching off this one object hides the dimming and
    // the box together while the root, with ExitPanel and LoadScene on it, stays active. A
    // component on the hidden object could not wake to open it.
    engine::Image* container = Backdrop(root->transform(), "exitContainer");
    Animate(container->gameObject(), "Show");
    engine::Transform& box =
        Box(container->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {600, 420})->transform();
    Text(box, "Title", "Do you want to exit?", {0.5f, 0}, {0, 120}, {540, 130}, 42, kText, true, true);
    engine::Button* exit =
        CaptionButton(box, "exitButton", "button_red", "Exit", {0.5f, 1}, {-140, -96}, {230, 100});
    engine::Button* cancel =
        CaptionButton(box, "cancelButton", "button_green", "Cancel", {0.5f, 1}, {140, -96}, {230, 100});
    container->gameObject().SetActive(false);
    return root->AddComponentWith<ExitPanel>([&](ExitPanel& p) {
        p.exitButton = exit;
        p.cancelButton = cancel;
        p.exitContainer = &container->gameObject();
    });
}

RestartPanel* BuildRestartPanel(engine::Transform& parent, std::function<void()> onRestart,
                                std::function<void()> onClose) {
    engine::Image* box = Box(parent, "RestartPanel", {0.5f, 1}, {0, -230}, {620, 250}, "panel_solid");
    engine::Transform& t = box->transform();
    engine::Button* restart =
        CaptionButton(t, "restartButton", "button_green", "Restart", {0.5f, 0.5f}, {-140, 0}, {250, 110});
    engine::Button* close =
        CaptionButton(t, "closeButton", "button", "Home", {0.5f, 0.5f}, {140, 0}, {250, 110});
    // An empty function is not registered, because calling an empty std::function throws. The test
    // has to come before the move.
    if (onRestart) OnTap(restart, std::move(onRestart));
    if (onClose) OnTap(close, std::move(onClose));
    auto* panel = box->gameObject().AddComponentWith<RestartPanel>([&](RestartPanel& p) {
        p.restartButton = restart;
        p.closeButton = close;
    });
    box->gameObject().SetActive(false);
    return panel;
}

GameOverPanel* BuildGameOverPanel(engine::Transform& canvas, bool ghostMode, std::function<void()> onRestart,
                                  std::function<void()> onClose) {
    engine::GameObject* root = ModalRoot(canvas, "GameOverPanel");
    // The match is over: the screen hides it rather than dims it.
    root->GetComponent<engine::Image>()->color = kBackdropSolid;
    // The box sits high so that the restart panel below it leaves the revive countdown in view.
    engine::Transform& box =
        Box(root->transform(), "Box", {0.5f, 0}, {0, 470}, {620, 640}, "panel_solid")->transform();
    Text(box, "Title", "Game Over", {0.5f, 0}, {0, 70}, {560, 90}, 64, kTextRed, true, true);
    Picture(box, "Icon", "ghost0", {0.5f, 0}, {0, 200}, {140, 140});
    engine::Label* count = Text(box, "countText", "", {0.5f, 0}, {0, 340}, {300, 120}, 96, kTextGold, true);
    engine::Button* resume =
        CaptionButton(box, "resumeButton", "button_green", "Revive", {0.5f, 1}, {0, -196}, {360, 100}, 40);
    AdBadge(resume->transform());
    // Inside the box, clear of its rounded border.
    engine::Button* back =
        CaptionButton(box, "backButton", "button_grey", "Back", {0.5f, 1}, {0, -90}, {260, 80}, 32);
    // The restart box is a hidden child, so showing the game-over root does not show it; the panel
    // gets its object to switch on separately. On a 1280 high canvas it covers 925 to 1175, below
    // the main box, which ends at 790.
    RestartPanel* restart = BuildRestartPanel(root->transform(), std::move(onRestart), std::move(onClose));
    auto* panel = root->AddComponentWith<GameOverPanel>([&](GameOverPanel& p) {
        p.resumeButton = resume;
        p.backButton = back;
        p.countText = count;
        p.restartPanel = &restart->gameObject();
        p.GhostMode = ghostMode;
    });
    root->SetActive(false);
    return panel;
}

GameWinPanel* BuildGameWinPanel(engine::Transform& canvas, bool ghostMode) {
    engine::GameObject* root = ModalRoot(canvas, "GameWinPanel");
    // LoadScene sits on the same object as GameWinPanel.
    root->AddComponent<LoadScene>();
    engine::Transform& box = Box(root->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {620, 600})->transform();
    Text(box, "Title", "You Win!", {0.5f, 0}, {0, 80}, {560, 90}, 64, kTextGold, true, true);
    Picture(box, "Icon", "trophy", {0.5f, 0}, {0, 240}, {180, 180});
    engine::Button* replay =
        CaptionButton(box, "replayButton", "button_green", "Replay", {0.5f, 1}, {-140, -90}, {250, 104});
    engine::Button* back =
        CaptionButton(box, "backButton", "button", "Home", {0.5f, 1}, {140, -90}, {250, 104});
    auto* panel = root->AddComponentWith<GameWinPanel>([&](GameWinPanel& p) {
        p.replayButton = replay;
        p.backButton = back;
        p.GhostMode = ghostMode;
    });
    root->SetActive(false);
    return panel;
}

LoadAdsErrorBanner* BuildLoadAdsErrorBanner(engine::Transform& canvas) {
    engine::GameObject* root = Stretched(canvas, "LoadAdsErrorBanner");
    // The banner must be the holder's first child: it is found that way when the holder wakes. It
    // sits clear of the notifications, the countdown, the side buttons and the joystick.
    engine::Image* banner = Box(root->transform(), "ErrorBanner", {0.5f, 0}, {-80, 900}, {520, 110});
    banner->color = {1.0f, 0.6f, 0.6f, 1};
    // Box leaves the pointer target on. It is turned off here so that the banner, whose icon and
    // text already ignore the pointer, does not swallow taps meant for the game.
    banner->raycastTarget = false;
    Picture(banner->transform(), "Icon", "ad", {0, 0.5f}, {50, 0}, {56, 56});
    Text(banner->transform(), "Text", "Failed to load ad. Please try again!", {0.5f, 0.5f}, {36, 0},
         {420, 96}, 28, kText, true, true);
    // Just the banner is hidden. The holder has to stay active so that its component can wake and
    // find the child.
    banner->gameObject().SetActive(false);
    return root->AddComponent<LoadAdsErrorBanner>();
}
