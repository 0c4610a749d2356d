#pragma once
// Scene-building helpers for tests of the first-mode match spine: the scene services (item
// registry with the real records of resources/items.json, pool, slot manager, players and rooms,
// camera view, effects, sound, HUD and panels), players, the automatic ghost, item slots and the
// match controller, with the shipped item view and effect templates (and stand-ins for the upgrade
// marker and the bed pointer).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Template.hpp"
#include "support/EngineFixture.hpp"

class KYRItemConfigManager;
class KYRPoolingGameManager;
class KYRItemMonoManager;
class KYRPlayerManager;
class KYRRoomManager;
class KYRCameraView;
class KYRFxDefaultManager;
class GameGUIManager;
class GamePlayPanel;
class BuildPanel;
class GameOverPanel;
class KYRViewManagement;
class SoundManager;
class KYRPlayer;
class KYRAutoGhost;
class KYRItemMono;
class KYRGameController;

namespace test {

// What the fake ad provider of the fixture does: interstitials are ready only when `ready`; a shown
// one stays open until the test closes it (CloseInterstitial).
struct FakeAdsState {
    bool ready = false;
    int shown = 0;
};

struct SpineServices {
    KYRItemConfigManager* registry = nullptr;
    KYRPoolingGameManager* pool = nullptr;
    KYRItemMonoManager* slots = nullptr;
    KYRPlayerManager* players = nullptr;
    KYRRoomManager* rooms = nullptr;
    KYRCameraView* camera = nullptr;
    KYRFxDefaultManager* fx = nullptr;
    GameGUIManager* gui = nullptr;
    GamePlayPanel* hud = nullptr;
    BuildPanel* buildPanel = nullptr;
    GameOverPanel* gameOver = nullptr;
    KYRViewManagement* views = nullptr;
    SoundManager* sound = nullptr;
};

class GameSpineFixture : public EngineFixture {
protected:
    // Template paths: the test stand-ins, and the shipped templates the tests look for.
    static constexpr const char* kMarker = "Test/UpgradeMarker";
    static constexpr const char* kBedPointer = "Test/BedPointer";
    static constexpr const char* kFloatingText = "Items/CoinFloatingText";
    static constexpr const char* kHealthSlider = "Items/DoorHealthSlider";
    static constexpr const char* kHitEffect = "Effects/attachBuiding";
    static constexpr const char* kUpgradeEffect = "Effects/upgradeEffect";
    static constexpr const char* kExplosion = "Effects/bigExposion";

    GameSpineFixture();
    ~GameSpineFixture() override;

    // Runs `body` inside a construction batch, as a scene builder does: the components wake in
    // creation order once everything exists, and start on the next frame.
    void Build(const std::function<void()>& body);

    // The scene services, the registry first (it must exist before the controller's creation).
    SpineServices AddServices(int roomCount = 3, engine::Vec3 cameraAt = {});
    // A player with an optional walking component on a child object.
    KYRPlayer* AddPlayer(const std::string& roomId, engine::Vec3 at = {}, bool withWalker = true,
                         bool isBot = false);
    // The automatic ghost under "-1" with `looks` look objects (animators with the usual states)
    // and a health bar; no path finder (its missions find no path) unless the test sets one.
    KYRAutoGhost* AddGhost(engine::Vec3 at = {}, int looks = 3);
    // A slot of type T tagged "Building" with the marker template and one layer per record name.
    template <class T>
    T* AddSlot(const std::string& roomId, engine::Vec3 at, const std::vector<std::string>& layers);
    KYRItemMono* AddItemSlot(const std::string& roomId, engine::Vec3 at,
                             const std::vector<std::string>& layers);
    // The match controller with its GhostHome at `ghostHome`.
    KYRGameController* AddController(engine::Vec3 ghostHome = {-20, 0, 0});

    // A first-mode room of "1": sleeper, bed slot "emptyBed", door slot "door1" and two empty item
    // slots, all near the origin.
    struct Room {
        KYRPlayer* sleeper = nullptr;
        KYRItemMono* bed = nullptr;
        KYRItemMono* door = nullptr;
        std::vector<KYRItemMono*> items;
    };
    Room AddSleeperRoom(engine::Vec3 at = {});

    // Frames of `dt` until `pred` holds (checked after each frame) or `maxSeconds` passed.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt = 1.0 / 30);
    double Now();

    // Closes the interstitial the fake provider shows.
    void CloseInterstitial();

    const engine::Template* Tmpl(const std::string& path);
    // Objects currently made from template `path` that are in use (active), anywhere in the scene.
    size_t ActiveFromTemplate(const std::string& path);

    std::shared_ptr<FakeAdsState> ads = std::make_shared<FakeAdsState>();

private:
    void RegisterTemplates();
    engine::GameObject* MakeSlotObject(const std::string& name, engine::Vec3 at);
    void ConfigureSlot(KYRItemMono& slot, const std::string& roomId, const std::vector<std::string>& layers);
    int m_slotCount = 0;
};

template <class T>
T* GameSpineFixture::AddSlot(const std::string& roomId, engine::Vec3 at,
                             const std::vector<std::string>& layers) {
    engine::GameObject* go = MakeSlotObject(std::string(T::kTypeName) + std::to_string(m_slotCount++), at);
    return go->AddComponentWith<T>([&](T& slot) { ConfigureSlot(slot, roomId, layers); });
}

} // namespace test
