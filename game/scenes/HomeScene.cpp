/*
 * Builds the home screen and manages the language choice behind it. BuildHomeScene sets up
 * services, camera and event system, applies the stored language, then lays pictures, labels and
 * buttons on one canvas, later ones over earlier ones. The heart panel and back navigation come
 * last. Two buttons start a match through LoadScene, one steps the language and reloads the scene,
 * and one opens the ad test screen. The stored language index links the picker to localization.
 */
#include "game/scenes/HomeScene.hpp"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/scenes/NavigationBuilder.hpp"
#include "game/scenes/SceneCommon.hpp"
#include "game/scenes/SecondModeScene.hpp"
#include "game/sdk/AdTesting.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/services/LoadScene.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/HeartPanel.hpp"

namespace scenes {

namespace {

// The language setting: 0 follows the device, otherwise an entry of kLanguages. Kept in the
// preference store so that the choice survives restarts.
constexpr const char* kLanguageKey = "languageSetting";
// The preference stores an index into this array, so reordering or inserting entries would change
// the meaning of a choice already saved; new languages belong at the end. Entry 0 only holds the
// place of the device setting: its text reaches neither the caption nor the override.
constexpr std::array<const char*, 8> kLanguages{
    "Device", "English", "Vietnamese", "Japanese", "Korean", "Chinese Simplified", "Spanish", "Portuguese"};

int LanguageSetting() {
    int i = engine::Context::Current().PrefsStore().GetInt(kLanguageKey, 0);
    // An index outside the table counts as 0, the device setting: with eight entries, 0 to 7 pass,
    // while -1 or 8 give 0. Callers index kLanguages with the result and do no check of their own.
    return i >= 0 && i < static_cast<int>(kLanguages.size()) ? i : 0;
}

// A language's name as its own speakers write it; the English name for one the game does not ship.
std::string NativeName(const std::string& language) {
    // "Chinese" and "Chinese Traditional" are not offered by the picker; they are here for names
    // that DeviceLanguage may report.
    static const std::array<std::pair<const char*, const char*>, 9> kNative{
        {{"English", "English"},
         {"Vietnamese", "Tiếng Việt"},
         {"Japanese", "日本語"},
         {"Korean", "한국어"},
         {"Chinese", "中文"},
         {"Chinese Simplified", "简体中文"},
         {"Chinese Traditional", "繁體中文"},
         {"Spanish", "Español"},
         {"Portuguese", "Português"}}};
    for (const auto& [english, native] : kNative)
        if (language == english) return native;
    return language;
}

// Expects a setting already checked by LanguageSetting. For 0 it shows the device's language
// followed by the translated word for "device" in brackets, so the language has to be applied
// before this is called.
std::string LanguageCaption(int setting) {
    return setting == 0 ? NativeName(KYRLocalizationSystem::DeviceLanguage()) + " (" +
                              KYRLocalizationSystem::GetText("device") + ")"
                        : NativeName(kLanguages[setting]);
}

void Click() {
    // Without a SoundManager the click is silent and the button's action still runs.
    if (SoundManager* s = SoundManager::Instance()) s->PlayClick();
}

} // namespace

void ApplyLanguageSetting() {
    int setting = LanguageSetting();
    // No value means no override, which leaves the choice to the device; any other setting passes
    // the English name from kLanguages.
    KYRLocalizationSystem::SetLanguageOverride(
        setting == 0 ? std::nullopt : std::optional<std::string>(kLanguages[setting]));
}

void BuildHomeScene(engine::Scene& scene) {
    using engine::Vec2;
    AddPersistentServices(scene);
    AddMainCamera(scene, 6);
    AddEventSystem(scene);
    // Has to run before the first label is made, because texts are translated while the screen is
    // being built.
    ApplyLanguageSetting();

    engine::Canvas* canvas = AddScreenCanvas(scene);
    engine::Transform* root = &canvas->transform();

    engine::GameObject* bg = scene.CreateGameObject("Background", root);
    bg->AddComponent<engine::RectTransform>()->Stretch();
    bg->AddComponentWith<engine::Image>([](engine::Image& i) {
        i.color = engine::Color::Rgb(28, 24, 52);
        i.raycastTarget = false;
    });
    // Adds one decorative picture, placed from the middle of the top edge with y growing
    // downwards. It captures locals by reference, so it must not outlive this function.
    auto art = [&](const char* name, const char* sprite, Vec2 pos, Vec2 size) {
        engine::GameObject* go = scene.CreateGameObject(name, root);
        go->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, pos, size);
        go->AddComponentWith<engine::Image>([&](engine::Image& i) {
            i.sprite.name = sprite;
            // Pictures let taps through, so one that overlaps a button cannot swallow its input.
            i.raycastTarget = false;
        });
    };
    art("Moon", "moon", {220, 170}, {110, 110});
    art("Star1", "star", {-260, 140}, {50, 50});
    art("Star2", "star", {-170, 190}, {36, 36});
    art("Star3", "star", {40, 150}, {40, 40});
    art("Ghost", "ghost0", {120, 520}, {220, 220});
    art("Bed", "person_in_bed", {-120, 600}, {240, 240});
    art("Sleep", "sleep", {-40, 470}, {90, 90});

    engine::Label* title = AddLabel(root, "Title", "Somnivore", {0.5f, 0}, {0, 300}, {660, 130}, 96, false);
    title->bold = true;
    title->color = engine::Color::Rgb(255, 224, 130);
    AddLabel(root, "Tagline", "Get into bed before the ghost comes.", {0.5f, 0}, {0, 390}, {640, 60}, 30);

    engine::Button* play =
        AddButton(root, "StartButton", "Play", {0.5f, 0}, {0, 800}, {440, 130}, "button_green", 52);
    LoadScene* loader = play->gameObject().AddComponent<LoadScene>();
    // The listener keeps a Ref instead of the raw pointer and resolves it at each tap, so a loader
    // that no longer exists makes the tap do nothing beyond the click sound.
    engine::Ref<LoadScene> loaderRef(loader);
    play->onClick.AddListener([loaderRef] {
        Click();
        if (LoadScene* l = loaderRef.Get()) l->LoadSceneInBuildSetup(kFirstModeScene);
    });
    // The second mode, costing a heart the same way.
    engine::Button* ghostPlay = AddButton(root, "GhostStartButton", "Play as the ghost", {0.5f, 0}, {0, 950},
                                          {440, 110}, "button_yellow", 38);
    engine::Ref<LoadScene> ghostLoader(ghostPlay->gameObject().AddComponent<LoadScene>());
    ghostPlay->onClick.AddListener([ghostLoader] {
        Click();
        if (LoadScene* l = ghostLoader.Get()) l->LoadSceneInBuildSetup(kSecondModeScene);
    });

    engine::Button* language =
        AddButton(root, "LanguageButton", "", {0.5f, 0}, {0, 1090}, {440, 90}, "button_grey", 30);
    AddLabel(&language->transform(), "Text", LanguageCaption(LanguageSetting()), {0.5f, 0.5f}, {0, 0},
             {420, 80}, 30, false);
    language->onClick.AddListener([] {
        Click();
        engine::Prefs& prefs = engine::Context::Current().PrefsStore();
        // Steps to the next entry and wraps round: from 7 (Portuguese), 8 % 8 gives 0, the device
        // setting. An invalid stored value reads as 0 and so moves on to 1. The new index must be
        // stored before ApplyLanguageSetting, which reads it back from the preferences.
        prefs.SetInt(kLanguageKey, (LanguageSetting() + 1) % static_cast<int>(kLanguages.size()));
        ApplyLanguageSetting();
        // Rebuild the screen so that every label is translated again.
        engine::Scenes().LoadScene(kHomeScene);
    });

    // Developer menu: the ad test screen, behind a small gear.
    Quvel::Example::AdTesting* adTesting = Quvel::Example::AdTesting::Build(nullptr);
    // Built together with the screen but kept inactive; the gear only switches it on, and the back
    // navigation set up below can close it.
    adTesting->gameObject().SetActive(false);
    engine::Ref<engine::GameObject> adTestingRef(&adTesting->gameObject());
    engine::Button* dev =
        AddButton(root, "DeveloperButton", "", {1, 1}, {-70, -170}, {90, 90}, "button_grey");
    engine::GameObject* gear = scene.CreateGameObject("Icon", &dev->transform());
    gear->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {64, 64});
    gear->AddComponentWith<engine::Image>([](engine::Image& i) {
        i.sprite.name = "settings";
        i.raycastTarget = false;
    });
    dev->onClick.AddListener([adTestingRef] {
        Click();
        if (engine::GameObject* g = adTestingRef.Get()) g->SetActive(true);
    });

    // Last, so that the unlimited offer it opens lies over every button of the screen.
    HeartPanel* hearts = HeartPanel::Build(root);
    // Back, and the question before quitting, over it all.
    AddHomeNavigation(scene, *root, hearts, &adTesting->gameObject());
}

} // namespace scenes
