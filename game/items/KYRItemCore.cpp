/*
 * Carries the behaviour shared by all item logic: taking a record, taking hits, ticking the view
 * and finding the owner. View and slot are asked for through the providers at each use and may be
 * missing, so each step checks for null and the hit points change with or without a view. A hit
 * that uses up the health ends in onDead.
 */
#include "game/items/KYRItemCore.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/CoinFloatingTextParent.hpp"
#include "game/items/KYRFxDefaultManager.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRItemView.hpp"
#include "game/services/KYRPoolingGameManager.hpp"

void KYRItemCore::SetItemConfig(KYRItemConfig* config) {
    _itemConfig = config;
    // A null record clears the pointer but leaves `health` as it was.
    if (!config) return;
    health = config->health;
    FillHealth(config->health);
}

// Empty here because SetItemConfig has already set `health`; an override runs after that and sees
// the new value.
void KYRItemCore::FillHealth(float) {}

void KYRItemCore::BeAttached(float damage) {
    // The death handler below replaces this core on its layer; stay alive until this call returns.
    std::shared_ptr<KYRItemCore> keepAlive = weak_from_this().lock();
    if (KYRItemView* view = View()) {
        KYRFxDefaultManager* fx = KYRFxDefaultManager::Instance();
        KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
        if (fx && pool && fx->attachBuiding) {
            // The effect is only for show: if the holder, pool or template is missing, the damage
            // below still counts.
            engine::GameObject* effect = pool->GenerateObject(fx->attachBuiding, &view->transform());
            pool->DestroyObject(effect, 0.3f);
        }
    }
    health -= damage;
    // Kept last because the handler may replace this core. Exactly 0 counts as dead: health 5 with
    // damage 5 calls it.
    if (health <= 0 && onDead) onDead();
}

void KYRItemCore::DoUpdate(float deltaTime) {
    if (KYRItemView* view = View()) view->UpdateUI(deltaTime);
}

KYRPlayer* KYRItemCore::Owner() const {
    KYRItemMono* mono = Mono();
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    return mono && players ? players->GetPlayer(mono->roomId) : nullptr;
}

// Returns a plain pointer into the door's first layer, which may replace its core, so use it at
// once and don't store it.
KYRItemCore* KYRItemCore::OwnerDoorCore() const {
    KYRPlayer* owner = Owner();
    KYRItemMono* door = owner ? owner->doorItemMono.Get() : nullptr;
    if (!door || door->listItemCore.empty()) return nullptr;
    return door->listItemCore.front()->core.get();
}

void KYRItemCore::ShowFloatingText(KYRItemView& view, const engine::Template* floatingText, int amount,
                                   const engine::Sprite& sprite) {
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    // Leaving here costs only the text; the callers pay the amount separately.
    if (!pool || !floatingText || engine::PresentationSkipped()) return; // only ever seen
    engine::GameObject* text = pool->GenerateObject(floatingText, &view.transform());
    if (auto* label = text->GetComponentInChildren<CoinFloatingTextParent>()) {
        label->UpdateText(amount);
        label->UpdateImageSprite(sprite);
    }
    pool->DestroyObject(text, 1.0f);
}

void KYRItemCore::Inspect(engine::Inspector& in) {
    engine::PublishComputed(in, "class", [this] { return std::string(ClassName()); });
    engine::PublishComputed(in, "_itemConfig",
                            [this] { return _itemConfig ? _itemConfig->name : std::string(); });
    engine::Publish(in, "health", health);
    engine::PublishAction(in, "BeAttached", [this](float d) { BeAttached(d); });
    engine::PublishAction(in, "DoUpdate", [this](float dt) { DoUpdate(dt); });
}
