// The shipped first-mode scene as a player meets it on the portrait screen: the opening's pop-ups
// are not covered by the person line, the camera over the sleeper's room leaves the bed and every
// slot clear of the HUD, and pause stops taps on the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/scenes/FirstModeScene.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/SleeperTemplates.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/sdk/platform/LocalAdOverlay.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/services/SaveTimePlay.hpp"
#include "game/ui/BuildMenuEntry.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/OpenDoorCanvas.hpp"
#include "game/ui/SleepBedCanvas.hpp"
#include "game/ui/UnlimitedPanel.hpp"
#include "support/SdkFixture.hpp"

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a from x
// 0 to 100 and b starting at x 100, the test 100 < 100 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Used for failure messages only. The casts drop the fraction, so two rectangles that print alike
// may still differ by less than a unit.
std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.w)) + " x " + std::to_string(int(r.h)) + ")";
}

// Brings each test to a running first-mode match with a character already chosen, and leaves the
// HUD in `hud`.
class FirstModeScreenTest : public test::SdkFixture {
protected:
    // The home scene is registered too because the language test switches to it later. The waits
    // let the selection appear and then close before the HUD is fetched. A failed ASSERT here
    // makes googletest skip the test body, so the tests can use `hud` without a check.
    void SetUp() override {
        engine.context().Scenes().Register(scenes::kHomeScene, "Home", scenes::BuildHomeScene);
        engine.context().Scenes().Register(scenes::kFirstModeScene, "FirstMode", scenes::BuildFirstModeScene);
        engine.context().Scenes().LoadSceneNow(scenes::kFirstModeScene);
        Seconds(1.5);
        engine::Button* choose = Named<engine::Button>("chooseButton0");
        ASSERT_NE(choose, nullptr);
        ASSERT_TRUE(choose->Tap());
        Seconds(1);
        hud = GameGUIManager::Instance()->gamePlayPanel.Get();
        ASSERT_NE(hud, nullptr);
    }
    // Searches hidden objects as well and returns the first whose name matches exactly, or null
    // when there is none.
    template <class T> T* Named(const std::string& name) {
        for (T* c : engine::FindObjectsOfType<T>(true))
            if (c->gameObject().name() == name) return c;
        return nullptr;
    }
    // Holds the on-screen joystick straight up for `seconds`.
    void Walk(double seconds) {
        // Screen y grows downwards, so moving from 1020 to 900 pushes the stick 120 units up. The
        // frame between press and move lets the press register at its own point first, which gives
        // the drag its origin.
        engine::Input& input = engine.context().InputState();
        input.PointerDown({360, 1020});
        Frames(1);
        input.PointerMove({360, 900});
        Seconds(seconds);
        input.PointerUp({360, 900});
        Frames(2);
    }
    // `control` is what the pointer hits at its centre and no text of the HUD lies over it.
    void ExpectUncovered(engine::Button* control, const std::vector<engine::GameObject*>& texts) {
        // An ASSERT in a helper leaves only the helper; the calling test goes on with its next
        // line.
        ASSERT_NE(control, nullptr);
        const engine::Rect r = control->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const std::string name = control->gameObject().Path() + " " + Describe(r);
        // Two checks complement each other. ButtonAt can only name another button lying over the
        // centre, so a plain text on top would go unnoticed; the loop below therefore compares the
        // whole rectangles.
        EXPECT_EQ(engine::EventSystem::current()->ButtonAt({r.x + r.w / 2, r.y + r.h / 2}), control)
            << name << " is covered";
        for (engine::GameObject* text : texts) {
            if (!text->activeInHierarchy()) continue;
            const engine::Rect t = text->GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_FALSE(Overlap(r, t)) << name << " lies under " << text->Path() << " " << Describe(t);
        }
    }

    // Not owned: it points into the scene loaded by SetUp, so it must not be used once another
    // scene has been loaded.
    GamePlayPanel* hud = nullptr;
};

TEST_F(FirstModeScreenTest, TheOpeningsPopUpsAndTheRoomStayClearOfTheHud) {
    std::vector<engine::GameObject*> texts = {&hud->personNotiText->gameObject(),
                                              hud->ghostNotiContainer.Get(), hud->CountDownPanel.Get()};
    // ExpectUncovered skips inactive texts, so without this line the check against the person line
    // could pass without comparing anything.
    ASSERT_TRUE(hud->personNotiText->gameObject().activeInHierarchy());

    // Half a second upwards brings the player to the door. The pop-up exists only while the player
    // is near, so finding it also proves that the walk arrived.
    Walk(0.5);
    auto* door = engine::FindObjectOfType<OpenDoorCanvas>();
    ASSERT_NE(door, nullptr) << "the door pop-up shows in front of the door";
    ExpectUncovered(door->openDoorButton.Get(), texts);
    ASSERT_TRUE(door->openDoorButton->Tap());
    // Gives the door time to open; the next walk leads through it to the bed.
    Seconds(0.6);

    Walk(2.0);
    auto* bed = engine::FindObjectOfType<SleepBedCanvas>();
    ASSERT_NE(bed, nullptr) << "the bed pop-up shows beside the bed";
    ExpectUncovered(bed->SleepButton.Get(), texts);
    ASSERT_TRUE(bed->SleepButton->Tap());
    Seconds(1.5);
    // The slot check below relies on the camera that follows from sleeping, so a missed sleep ends
    // the test here.
    ASSERT_TRUE(KYRPlayerManager::Instance()->GetPlayer("1")->isSleep);

    // The camera now frames the room; every HUD piece may show at some point of the match.
    for (engine::GameObject* go :
         {hud->ghostNotiContainer.Get(), hud->CountDownPanel.Get(), &hud->personNotiText->gameObject()})
        go->SetActive(true);
    texts.push_back(&hud->transform().Find("TopBar")->gameObject());
    // The parent is taken so that the whole counter around the text counts as covered area, not
    // just the text itself.
    texts.push_back(&hud->ghostPlayCountText->transform().parent()->gameObject());
    for (engine::Button* b :
         {hud->AdsPlusCoinButton.Get(), hud->AdsIncomeX2Button.Get(), hud->serviceButton.Get()})
        texts.push_back(&b->gameObject());
    size_t controls = 0;
    engine::GameObject* room = scene().Find("Dormitory/Room1");
    ASSERT_NE(room, nullptr);
    for (engine::Button* slot : room->GetComponentsInChildren<engine::Button>(false)) {
        ++controls;
        ExpectUncovered(slot, texts);
    }
    // One bed and ten item slots make 11. The lower bound also keeps the loop from passing when it
    // finds no buttons at all.
    EXPECT_GE(controls, 11u) << "the bed and ten item slots can be tapped";
}

TEST_F(FirstModeScreenTest, PauseCoversTheWorldAndResumeBringsItBack) {
    engine::Button* pause = hud->pauseButton.Get();
    ASSERT_TRUE(pause->Tap());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(hud->pausePanel->activeInHierarchy());
    // A tap on any control of the world (the door's pop-up, the slots) reaches only the overlay.
    size_t onScreen = 0;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        // The HUD's own buttons are left out, since the overlay and the top bar are meant to stay
        // usable during the pause.
        if (!b->gameObject().activeInHierarchy() || b->gameObject().transform().IsChildOf(&hud->transform()))
            continue;
        const engine::Rect r = b->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        // The screen is 720 by 1280 units. A control whose centre lies outside it cannot be tapped
        // there, so a hit test would prove nothing about the overlay.
        if (r.w <= 0 || centre.x < 0 || centre.x > 720 || centre.y < 0 || centre.y > 1280) continue;
        ++onScreen;
        engine::Button* hit = engine::EventSystem::current()->ButtonAt(centre);
        // Either no button is hit or one belonging to the HUD; any other result means that the tap
        // passed through the overlay.
        EXPECT_TRUE(hit == nullptr || hit->gameObject().transform().IsChildOf(&hud->transform()))
            << b->gameObject().Path() << " can be tapped while paused";
    }
    // Guards against a run in which every control was skipped and nothing was tested.
    EXPECT_GE(onScreen, 4u);
    // The top bar stays above the overlay: its pause button, now a play button, resumes.
    for (engine::Button* b : {hud->pauseButton.Get(), hud->exitButton.Get(), hud->resumeButton.Get()}) {
        const engine::Rect r = b->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_EQ(engine::EventSystem::current()->ButtonAt({r.x + r.w / 2, r.y + r.h / 2}), b)
            << b->gameObject().Path();
    }
    ASSERT_TRUE(hud->resumeButton->Tap());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(hud->pausePanel->activeInHierarchy());
    // Two taps on the same button: the first pauses again, the second has to resume, which the
    // time scale of 1 and the hidden panel confirm.
    ASSERT_TRUE(pause->Tap());
    ASSERT_TRUE(pause->Tap());
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "the pause button toggles";
    EXPECT_FALSE(hud->pausePanel->activeInHierarchy());
}

// The bottom strip of the screen belongs to the banner advertisement: the HUD's buttons and the
// build menu end above it.
TEST_F(FirstModeScreenTest, TheBannerStripCoversNoControl) {
    // With y growing downwards, the strip's top is the screen height of 1280 less the banner's
    // height. A control may end exactly on that line.
    const float stripTop = 1280 - Quvel::Platform::LocalAdOverlay::kBannerHeight;
    std::vector<engine::GameObject*> pieces = {scene().Find("Canvas/BuildPanel/Sheet")};
    // Hidden buttons are included, because they can appear later in the match while the banner is
    // showing.
    for (engine::Button* b : hud->gameObject().GetComponentsInChildren<engine::Button>(true))
        pieces.push_back(&b->gameObject());
    for (engine::GameObject* go : pieces) {
        ASSERT_NE(go, nullptr);
        const engine::Rect r = go->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_LE(r.y + r.h, stripTop) << go->Path() << " " << Describe(r);
    }
}

// Every picture and button of a window lies inside it, clear of its rounded border, which the
// scaled panel sprite draws about 30 units wide.
TEST_F(FirstModeScreenTest, WindowsKeepTheirContentInsideTheirBorder) {
    const char* windows[] = {
        "Canvas/ChoosePlayerPanel/content/Window", "Canvas/GameOverPanel/Box",
        "Canvas/GameOverPanel/RestartPanel",       "Canvas/UnlimitedPanel/UnlimitedContainer/Box",
        "Canvas/ExitPanel/exitContainer/Box",      "Canvas/GamePlayPanel/PausePanel"};
    for (const char* path : windows) {
        engine::GameObject* window = scene().Find(path);
        ASSERT_NE(window, nullptr) << path;
        const engine::Rect w = window->GetComponent<engine::RectTransform>()->ScreenRect();
        // Leaves about 10 units of air beyond the 30 of the border. In a window from x 100 to 600,
        // a picture has to stay between 140 and 560.
        const float inset = 40;
        size_t checked = 0;
        for (engine::Image* image : window->GetComponentsInChildren<engine::Image>(true)) {
            // The window's own background fills the full rectangle and would always break the
            // inset rule.
            if (&image->gameObject() == window) continue;
            const engine::Rect r = image->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            ++checked;
            EXPECT_TRUE(r.x >= w.x + inset && r.y >= w.y + inset && r.x + r.w <= w.x + w.w - inset &&
                        r.y + r.h <= w.y + w.h - inset)
                << image->gameObject().Path() << " " << Describe(r) << " reaches the border of " << path
                << " " << Describe(w);
        }
        // A window without any picture would otherwise pass unchecked.
        EXPECT_GT(checked, 0u) << path;
    }
}

// Every text the first mode shows (every panel, every build-menu entry of every record, the HUD's
// lines, the house ads, the home screen with each language setting) has its entry in every shipped
// language file, whole or as pieces around its numbers.
TEST_F(FirstModeScreenTest, EveryShownTextIsInEveryLanguageFile) {
    // Texts gather here from every stage below; the set drops repeats. The files are read only at
    // the end, so one run reports all the gaps of a language together.
    std::set<std::string> shown;
    auto collect = [&] {
        // Includes hidden labels, so panels need not be opened one by one to have their fixed
        // texts collected.
        for (engine::Label* l : engine::FindObjectsOfType<engine::Label>(true)) {
            const std::string path = l->gameObject().Path();
            if (path.find("AdTesting") != std::string::npos) continue; // the developer's ad test screen
            if (path == "Canvas/LanguageButton/Text") continue;        // language names: checked below
            if (!l->text.empty()) shown.insert(l->text);
        }
    };
    collect();
    BuildPanel* menu = GameGUIManager::Instance()->buildPanel.Get();
    // The same menu is refilled for each record, so its labels have to be collected before the
    // next FillData replaces them. The callback is empty because nothing is bought here.
    for (KYRItemConfig* record : KYRItemConfigManager::Instance()->itemConfigs) {
        auto core = std::make_shared<KYRItemCore>();
        core->_itemConfig = record;
        menu->FillData(core, [](const std::string&, bool, bool) {});
        collect();
    }
    hud->ShowPersonNotiWhenGhostWaitBack(true);
    collect();
    for (const char* notice :
         {"The ghost is coming...", "The ghost is killed...", "The ghost has escape..."}) {
        hud->ShowGhostNotification(notice);
        collect();
    }
    for (const char* popUp : {SleeperTemplatePaths::kOpenDoorPopUp, SleeperTemplatePaths::kSleepBedPopUp})
        engine::Instantiate(*engine::Resources::LoadTemplate(popUp), engine::Vec3{}, nullptr);
    // Gives the two new pop-ups a frame to set themselves up before their labels are read.
    Frames(1);
    collect();
    // The house ads as the window shows them: they wait for the viewer's close.
    auto& network = Quvel::Platform::LocalAdNetwork::Instance();
    // The ad network is a singleton that outlives this test. Restore puts the automatic mode back
    // in its destructor, so it also happens when an ASSERT returns early; otherwise later tests
    // would wait for a viewer's close.
    network.SetPresentation(Quvel::Platform::AdPresentation::Interactive);
    struct Restore {
        ~Restore() {
            Quvel::Platform::LocalAdNetwork::Instance().SetPresentation(
                Quvel::Platform::AdPresentation::Automatic);
        }
    } restore;
    Frames(1);
    for (bool rewarded : {false, true}) {
        if (rewarded)
            KYRAds::ShowRewardAds([] {}, [] {});
        else
            KYRAds::ShowFullAds([] {}, [] {});
        // 40 steps of 0.1 s follow the ad for 4 seconds. Collecting at each step catches lines
        // that show only for a while, such as a countdown or the reward message.
        for (int i = 0; i < 40; ++i) {
            Seconds(0.1);
            collect();
        }
        if (auto* overlay = engine::FindObjectOfType<Quvel::Platform::LocalAdOverlay>())
            overlay->OnCloseClick();
        // Lets the closed window go before the next ad is requested.
        Seconds(0.5);
    }
    prefs().SetInt("currentTimePlay", 3);
    SaveTimePlay::Instance()->ShowPlayerPrefs();
    if (auto* offer = engine::FindObjectOfType<UnlimitedPanel>()) offer->ShowUnlimitedContainer();
    Frames(2);
    collect();
    // Comes after all the first-mode stages because `menu` and `hud` belong to the scene being
    // replaced; neither is used from here on.
    engine.context().Scenes().LoadSceneNow(scenes::kHomeScene);
    Frames(3);
    collect();
    // The language picker names each language in its own language.
    std::vector<std::string> captions;
    // The picker starts on the device setting and moves on one step per tap: seven taps pass the
    // named languages, and the eighth returns to the device setting, which is why that caption
    // comes last.
    for (int setting = 0; setting < 8; ++setting) {
        ASSERT_TRUE(Named<engine::Button>("LanguageButton")->Tap());
        Frames(2);
        captions.push_back(scene().Find("Canvas/LanguageButton/Text")->GetComponent<engine::Label>()->text);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"English", "Tiếng Việt", "日本語", "한국어", "简体中文",
                                                  "Español", "Português", "English (device)"}));
    KYRLocalizationSystem::SetLanguageOverride("English");
    // This floor and the samples below prove that the walk really reached the menus, the ads, the
    // pause panel and the game-over panel; an almost empty set would pass the file check with
    // ease.
    ASSERT_GT(shown.size(), 100u);
    for (const char* seen : {"Open", "Close", "Sleep", "Ad", "Reward earned!", "Thanks for watching",
                             "Paused", "Weapon Lv 2", "Game Over", "Play"})
        EXPECT_TRUE(shown.count(seen)) << seen << " was not met on the way";

    // These read the same everywhere, so the files need no entry for them.
    const std::set<std::string> sameInEveryLanguage = {"Somnivore", "x2"};
    const auto folder = std::filesystem::path(engine::Resources::Root()) / "Language";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto parsed = KYRLocalizationSystem::ParseLanguageFile(text, error);
        ASSERT_TRUE(parsed) << entry.path() << ": " << error;
        ++files;
        std::unordered_map<std::string, std::string> table;
        // emplace keeps the first entry when a key occurs twice in a file; later ones are ignored.
        for (const auto& item : parsed->items)
            table.emplace(item.key, item.translated);
        std::string missing;
        for (const std::string& t : shown) {
            // Texts without ASCII letters, such as bare numbers, need no translation. The cast
            // matters because isalpha is undefined for negative values, which the bytes of UTF-8
            // text can have where char is signed.
            const bool hasLetters = std::any_of(
                t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
            if (!hasLetters || sameInEveryLanguage.count(t)) continue;
            // Compose accepts a whole entry or pieces around the numbers, so "Weapon Lv 2" needs
            // no line of its own for each level. dump() quotes the text and escapes line breaks,
            // keeping each gap on one line of the report.
            if (!KYRLocalizationSystem::Compose(t, table)) missing += "\n  " + nlohmann::json(t).dump();
        }
        EXPECT_TRUE(missing.empty()) << entry.path().filename() << " lacks:" << missing;
        // Checked separately because the picker's caption was left out of `shown` above.
        EXPECT_TRUE(table.count("device")) << entry.path().filename() << " lacks the picker's \"device\"";
    }
    // Seven languages can be picked and English needs no file, which leaves six. Adding a language
    // means raising this number along with the captions above.
    EXPECT_EQ(files, 6u);
}

// In Spanish the build menu reads its names and descriptions from the fragments of the file.
TEST_F(FirstModeScreenTest, TheBuildMenuSpeaksTheDevicesLanguage) {
    // Set before FillData, so the entries are built with Spanish already chosen.
    KYRLocalizationSystem::SetLanguageOverride("Spanish");
    BuildPanel* menu = GameGUIManager::Instance()->buildPanel.Get();
    auto core = std::make_shared<KYRItemCore>();
    core->_itemConfig = KYRItemConfigManager::Instance()->GetConfigWithName("weapon1");
    menu->FillData(core, [](const std::string&, bool, bool) {});
    std::vector<std::string> texts;
    // Each entry adds its name and then its description, so texts[0] and texts[1] belong to the
    // first entry and the last text is the last entry's description. List items that carry no
    // BuildMenuEntry are passed over.
    for (auto& ref : menu->list)
        if (auto* e = ref->GetComponent<BuildMenuEntry>()) {
            texts.push_back(e->nameText->text);
            texts.push_back(e->descriptionText->text);
        }
    // Four texts are two entries: the upgrade to level 2 and the removal of level 1.
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Arma Nv 2");
    // The record keeps its English description while Spanish is shown, so the expected number
    // comes from the data and a change of balance does not break the test.
    const std::string english = KYRItemConfigManager::Instance()->GetConfigWithName("weapon2")->description;
    // rfind with position 0 tests only the start of the string, so this is a check for the prefix.
    ASSERT_EQ(english.rfind("Attack Power: ", 0), 0u) << english;
    // The prefix is 14 characters long, and size - 16 also leaves out the last two, the English
    // unit. From "Attack Power: 20HP", 18 characters, substr(14, 2) keeps "20", giving "Poder de
    // ataque: 20PV".
    EXPECT_EQ(texts[1], "Poder de ataque: " + english.substr(14, english.size() - 16) + "PV");
    EXPECT_EQ(texts.back(), "Quitar Arma Nv 1");
}

} // namespace
