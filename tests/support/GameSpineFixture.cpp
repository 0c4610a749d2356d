/*
 * Builds match scenes piece by piece for tests and drives them frame by frame. The constructor
 * installs a fake ad provider and registers the templates, so both are in place before a test body
 * runs. A test then passes Build a body that calls the Add helpers, services first, and waits with
 * RunUntil. Slots of every type go through the same two steps, MakeSlotObject for the object and
 * ConfigureSlot for the component. The ad state is shared between the fixture and the providers,
 * which lets a test switch readiness and count shown ads from outside.
 */
#include "support/GameSpineFixture.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Animator.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/KYRRoomManager.hpp"
#include "game/core/PersonMovement.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/ItemRecordStore.hpp"
#include "game/items/ItemTemplates.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRFxDefaultManager.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/scenes/PanelBuilders.hpp"
#include "game/sdk/AdsManager.hpp"
#include "game/sdk/AdsServices.hpp"
#include "game/sdk/IAdvertisement.hpp"
#include "game/services/KYRPoolingGameItem.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/DefaultPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/KYRCameraView.hpp"
#include "game/ui/KYRViewManagement.hpp"

namespace test {

namespace {
// Holds no state of its own: readiness and the show count live in the shared FakeAdsState, so each
// provider the factory makes reads and changes the same values as the test.
class FakeAds : public Quvel::IAdvertisement {
public:
    explicit FakeAds(std::shared_ptr<FakeAdsState> state) : m_state(std::move(state)) {}
    Quvel::IConfigureData* ConfigureData() override { return nullptr; }
    bool UseBanner() const override { return false; }
    void Init() override {}
    void InitBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void InitInterstitial() override {}
    bool IsInterstitialReady() override { return m_state->ready; }
    void LoadInterstitial() override {}
    // Only counts. No close event follows from here, so the ad stays open until the test calls
    // CloseInterstitial.
    void ShowInterstitial() override { ++m_state->shown; }
    void InitRewardedVideo() override {}
    // Rewarded videos are never ready, whatever `ready` says; that flag rules interstitials alone.
    bool IsRewardedVideoReady() override { return false; }
    void LoadRewardedVideo() override {}
    void ShowRewardedVideo() override {}
    void OnPause(bool) override {}
    void OnDestroy() override {}

private:
    std::shared_ptr<FakeAdsState> m_state;
};
} // namespace

GameSpineFixture::GameSpineFixture() {
    // The lambda keeps its own shared_ptr to the state, so a provider made from it never depends
    // on the fixture's lifetime. `ads` is already filled here because member initializers run
    // before the constructor body.
    Quvel::Ads::AdsManager::SetProviderFactory([state = ads] { return std::make_unique<FakeAds>(state); });
    RegisterTemplates();
    // A failed load marks the test as failed with the store's error text, but does not stop it:
    // the constructor goes on and the test body still runs.
    if (!ItemRecordStore::Current().EnsureLoaded())
        ADD_FAILURE() << "resources/items.json: " << ItemRecordStore::Current().Error();
}

GameSpineFixture::~GameSpineFixture() {
    // The factory is held outside the fixture, so it is emptied here; otherwise the next test
    // would inherit this one's fake.
    Quvel::Ads::AdsManager::SetProviderFactory({});
}

// Raises the service's close event directly and leaves FakeAdsState alone, so `shown` still counts
// the ad after it is closed.
void GameSpineFixture::CloseInterstitial() {
    Quvel::Ads::AdsServices::Raise(Quvel::Ads::AdsServices::OnInterstitialAdCloseEvent());
}

void GameSpineFixture::RegisterTemplates() {
    // The shipped item views, their parts and the shared effects; only the slot's upgrade marker
    // and the bed pointer are stand-ins here.
    RegisterItemTemplates();
    auto& t = engine.context().Templates();
    t.Register(kMarker, {});
    t.Register(kBedPointer, {});
}

const engine::Template* GameSpineFixture::Tmpl(const std::string& path) {
    return engine.context().Templates().Find(path);
}

// Counts pooled items whose key equals the template's id and whose isUsing flag is set, so an item
// handed back to the pool no longer counts. A path with no template gives 0, the same as a
// template with nothing in use: check the path when a test expects zero.
size_t GameSpineFixture::ActiveFromTemplate(const std::string& path) {
    const engine::Template* t = Tmpl(path);
    size_t n = 0;
    if (!t) return 0;
    for (KYRPoolingGameItem* item : engine::FindObjectsOfType<KYRPoolingGameItem>(false))
        if (item->key == t->id && item->isUsing) ++n;
    return n;
}

void GameSpineFixture::Build(const std::function<void()>& body) {
    engine.context().Scenes().BeginBatch();
    body();
    engine.context().Scenes().EndBatch();
}

// Creation order matters here, since components made inside Build wake in that order. The registry
// comes first, and a component that refers to others is created after them, so its setup lambda
// can store finished pointers: panels before the view management and the GUI manager, the slot
// manager last.
SpineServices GameSpineFixture::AddServices(int roomCount, engine::Vec3 cameraAt) {
    SpineServices s;
    s.registry =
        Make("ItemConfigManager")->AddComponentWith<KYRItemConfigManager>([](KYRItemConfigManager& m) {
            m.itemConfigs = ItemRecordStore::Current().List();
        });
    s.pool = Make("Pool")->AddComponent<KYRPoolingGameManager>();
    s.players = Make("PlayerManager")->AddComponent<KYRPlayerManager>();
    s.rooms = Make("RoomManager")->AddComponentWith<KYRRoomManager>([&](KYRRoomManager& m) {
        m.roomCount = roomCount;
    });
    engine::GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(cameraAt);
    cam->AddComponent<engine::Camera>();
    s.camera = cam->AddComponent<KYRCameraView>();
    s.fx = Make("FxDefaultManager")->AddComponentWith<KYRFxDefaultManager>([](KYRFxDefaultManager& fx) {
        UseShippedEffects(fx);
    });
    s.sound = SoundManager::BuildStandard(*Make("SoundManager"));

    engine::GameObject* canvas = Make("Canvas");
    engine::GameObject* hudGo = Make("GamePlayPanel", &canvas->transform());
    s.hud = hudGo->AddComponent<GamePlayPanel>();
    engine::GameObject* defaultGo = Make("DefaultPanel", &canvas->transform());
    auto* defaultPanel = defaultGo->AddComponent<DefaultPanel>();
    s.buildPanel = BuildBuildPanel(canvas->transform()); // the real menu, with its entry templates
    engine::GameObject* overGo = Make("GameOverPanel", &canvas->transform());
    s.gameOver = overGo->AddComponent<GameOverPanel>();
    // Hidden from the start, as the match has not ended; the default panel is the starting view.
    overGo->SetActive(false);
    s.views = canvas->AddComponentWith<KYRViewManagement>([&](KYRViewManagement& m) {
        m._startingView = defaultPanel;
        // The HUD is left out of this list: it reaches the game through GameGUIManager only.
        m._views = {engine::Ref<KYRView>(defaultPanel), engine::Ref<KYRView>(s.buildPanel),
                    engine::Ref<KYRView>(s.gameOver)};
    });
    s.gui = Make("GameGUIManager")->AddComponentWith<GameGUIManager>([&](GameGUIManager& g) {
        g.gamePlayPanel = s.hud;
        g.buildPanel = s.buildPanel;
        g.gameOverPanel = s.gameOver;
    });
    s.slots = Make("ItemMonoManager")->AddComponent<KYRItemMonoManager>();
    return s;
}

// The room id goes on the player itself and the walker on a child. Without a walker no Person
// child exists and `isBot` has no effect.
KYRPlayer* GameSpineFixture::AddPlayer(const std::string& roomId, engine::Vec3 at, bool withWalker,
                                       bool isBot) {
    engine::GameObject* go = Make("Player" + roomId);
    go->SetTag("Player");
    go->transform().SetPosition(at);
    auto* player = go->AddComponentWith<KYRPlayer>([&](KYRPlayer& p) { p.roomId = roomId; });
    if (withWalker) {
        Make("Person", &go->transform())->AddComponentWith<PersonMovement>([&](PersonMovement& m) {
            m.pointerBedPopUp = Tmpl(kBedPointer);
            m.isBot = isBot;
        });
    }
    return player;
}

// The look objects and the health bar are built first because the ghost's setup lambda stores
// them. With `looks` at 3 the children are Look0, Look1 and Look2, in the same order in the
// animator list; with 0 the list is empty.
KYRAutoGhost* GameSpineFixture::AddGhost(engine::Vec3 at, int looks) {
    engine::GameObject* go = Make("Ghost");
    go->transform().SetPosition(at);
    std::vector<engine::Ref<engine::Animator>> lookAnimators;
    for (int i = 0; i < looks; ++i) {
        auto* animator = Make("Look" + std::to_string(i), &go->transform())->AddComponent<engine::Animator>();
        animator->AddStandardStates();
        lookAnimators.emplace_back(animator);
    }
    HealthSliderParent* bar = HealthSliderParent::BuildBar(*go, "bar_fill", {1, 0.14f}, {0, 0.75f, 0});
    return go->AddComponentWith<KYRAutoGhost>([&](KYRAutoGhost& g) {
        g.roomId = "-1";
        g.animators = lookAnimators;
        g.healthSlider = bar;
    });
}

// Kept out of the AddSlot template, together with ConfigureSlot, so the header can manage with a
// forward declaration of KYRItemMono.
engine::GameObject* GameSpineFixture::MakeSlotObject(const std::string& name, engine::Vec3 at) {
    engine::GameObject* go = Make(name);
    go->SetTag("Building");
    go->transform().SetPosition(at);
    return go;
}

// Takes the base type, so a slot type used with AddSlot must derive from KYRItemMono. Layers are
// added in the order given.
void GameSpineFixture::ConfigureSlot(KYRItemMono& slot, const std::string& roomId,
                                     const std::vector<std::string>& layers) {
    slot.roomId = roomId;
    slot.UpgradeItemTemplate = Tmpl(kMarker);
    for (const std::string& name : layers)
        slot.AddLayer(name);
}

KYRItemMono* GameSpineFixture::AddItemSlot(const std::string& roomId, engine::Vec3 at,
                                           const std::vector<std::string>& layers) {
    return AddSlot<KYRItemMono>(roomId, at, layers);
}

// The home object is made first because the controller keeps a pointer to its transform; it must
// live as long as the controller does.
KYRGameController* GameSpineFixture::AddController(engine::Vec3 ghostHome) {
    engine::GameObject* home = Make("GhostHome");
    home->transform().SetPosition(ghostHome);
    return Make("GameController")->AddComponentWith<KYRGameController>([&](KYRGameController& c) {
        c.GhostHome = &home->transform();
    });
}

// Everything shares room id "1" and is placed relative to `at`. With `at` at the origin the bed is
// at (1, 1), the door at (0, -2) and the two item slots at (-1, 1) and (-1, 0).
GameSpineFixture::Room GameSpineFixture::AddSleeperRoom(engine::Vec3 at) {
    Room r;
    r.sleeper = AddPlayer("1", at);
    r.bed = AddSlot<KYRBedItemMono>("1", at + engine::Vec3{1, 1, 0}, {"emptyBed"});
    r.door = AddSlot<KYRDoorItemMono>("1", at + engine::Vec3{0, -2, 0}, {"door1"});
    r.items.push_back(AddItemSlot("1", at + engine::Vec3{-1, 1, 0}, {"empty"}));
    r.items.push_back(AddItemSlot("1", at + engine::Vec3{-1, 0, 0}, {"empty"}));
    return r;
}

// The limit is measured in unscaled time, so a match that pauses or slows the time scale still
// runs into it. `pred` is not tested before the first frame; with `maxSeconds` at 0 no frame runs
// and the result is just its present value.
bool GameSpineFixture::RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt) {
    const double end = engine.context().Time().unscaledTime + maxSeconds;
    while (engine.context().Time().unscaledTime < end) {
        engine.Frame(dt);
        if (pred()) return true;
    }
    return pred();
}

// Scaled game time, unlike the clock RunUntil measures with: the two drift apart whenever the time
// scale is not 1.
double GameSpineFixture::Now() {
    return engine.context().Time().time;
}

} // namespace test
