#include "game/items/KYRItemMono.hpp"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/ItemScreens.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/services/KYRPoolingGameManager.hpp"

KYRItemMonoLayer& KYRItemMono::AddLayer(std::string startName) {
    listItemCore.push_back(std::make_unique<KYRItemMonoLayer>(std::move(startName)));
    return *listItemCore.back();
}

void KYRItemMono::Start() {
    if (KYRItemMonoManager* manager = KYRItemMonoManager::Instance())
        manager->Add(this);
    else
        engine::Log::Error("{}: no KYRItemMonoManager in the scene; the slot gets no item tick",
                           gameObject().Path());
    initListItemCore();
}

void KYRItemMono::initListItemCore() {
    engine::Ref<KYRItemMono> self(this);
    for (auto& layer : listItemCore) {
        layer->dataSourceItemMono = [self]() -> KYRItemMono* { return self.Get(); };
        layer->LoadConfigItem({});
        layer->onUpgrade = [self] {
            if (KYRItemMono* slot = self.Get()) slot->_UnLoadUpgradeView();
        };
        layer->onDead = [] {};
    }
}

bool KYRItemMono::IsVisibleFrom(engine::Vec3 slot, engine::Vec3 camera) {
    return std::fabs(slot.x - camera.x) <= kVisibleHalfWidth &&
           std::fabs(slot.y - camera.y) <= kVisibleHalfHeight;
}

void KYRItemMono::DoUpdate(float deltaTime) {
    for (size_t i = 0; i < listItemCore.size(); ++i) {
        // Held for the call: the tick may end in the layer replacing its core.
        std::shared_ptr<KYRItemCore> core = listItemCore[i]->core;
        if (core) core->DoUpdate(deltaTime);
    }
    // Without a camera view there is nothing near which a slot could be seen.
    const std::optional<engine::Vec3> camera = ItemScreens::Get().CameraPosition();
    if (camera && IsVisibleFrom(transform().position(), *camera))
        Visible();
    else
        InVisible();
}

void KYRItemMono::Visible() {
    _LoadView();
}
void KYRItemMono::InVisible() {
    _UnloadView();
}

void KYRItemMono::_LoadView() {
    for (auto& layer : listItemCore)
        layer->LoadViewIfNeed();
    CheckUpdate();
}

void KYRItemMono::_UnloadView() {
    for (auto& layer : listItemCore)
        layer->UnloadView();
    _UnLoadUpgradeView();
}

void KYRItemMono::_UnLoadUpgradeView() {
    engine::GameObject* marker = upgradeItemView.Get();
    upgradeItemView.Reset();
    if (!marker) return;
    if (KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance())
        pool->DestroyObject(marker);
    else
        engine::Destroy(marker);
}

// The upgrade marker. Nothing changes without a registered owner, for an owner that hides hints
// (computer sleepers) or without a marker template. Otherwise the layers are examined in order: a
// layer holding "empty" ends the search without a marker (so a slot whose first layer is empty
// never shows one); a layer with an affordable option ends it with a marker; any other layer passes
// to the next.
void KYRItemMono::CheckUpdate() {
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    KYRPlayer* owner = players ? players->GetPlayer(roomId) : nullptr;
    if (!owner || !owner->needShowUpdate || !UpgradeItemTemplate) return;
    bool marker = false;
    for (auto& layer : listItemCore) {
        KYRItemConfig* record = layer->core ? layer->core->itemConfig() : nullptr;
        if (!record) continue;
        if (record->name == "empty") break;
        if (record->CanUpgrade(*owner)) {
            marker = true;
            break;
        }
    }
    if (!marker) {
        _UnLoadUpgradeView();
        return;
    }
    if (upgradeItemView) return;
    if (KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance())
        upgradeItemView = pool->GenerateObject(UpgradeItemTemplate, &transform());
}

void KYRItemMono::Inspect(engine::Inspector& in) {
    engine::Publish(in, "roomId", roomId);
    engine::Publish(in, "listItemCore", listItemCore);
    engine::Publish(in, "upgradeItemView", upgradeItemView);
    engine::PublishAction(in, "DoUpdate", [this](float dt) { DoUpdate(dt); });
    engine::PublishAction(in, "CheckUpdate", [this] { CheckUpdate(); });
}
