/*
 * Switches the item a slot layer holds and keeps its logic, view and slot in step. LoadConfigItem
 * turns a record name into a new logic object, and LoadView borrows a pooled view that reaches
 * that logic through callbacks. Upgrades and removals share one order: take the view away, switch
 * the record, then tell the slot through onUpgrade. A click on the view opens the build menu,
 * whose choice comes back through MenuAction.
 */
#include "game/items/KYRItemMonoLayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/ItemScreens.hpp"
#include "game/items/KYRFxDefaultManager.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemCoreFactory.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemView.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "game/services/SoundManager.hpp"

namespace {
// A pooled effect at `where`, without a parent, returned after `seconds`.
void PlayEffect(const engine::Template* effect, engine::Vec3 where, float seconds) {
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    // Effects are optional: without a pool or template the upgrade or removal goes on without one.
    if (!pool || !effect) return;
    engine::GameObject* go = pool->GenerateObject(effect, nullptr);
    go->transform().SetPosition(where);
    pool->DestroyObject(go, seconds);
}
} // namespace

KYRItemView* KYRItemMonoLayer::_GetView() const {
    return view.Get();
}

// Also empty when the logic object holds no record, so callers can compare the result without a
// null check.
std::string KYRItemMonoLayer::CurrentName() const {
    return core && core->itemConfig() ? core->itemConfig()->name : std::string();
}

bool KYRItemMonoLayer::LoadConfigItem(const std::string& _name) {
    // An empty argument selects the starting record; the slot uses this when it wires its layers.
    // The copy is also what the onDead closure below keeps.
    const std::string recordName = _name.empty() ? name : _name;
    KYRItemMono* mono = _GetMono();
    const std::string where = mono ? mono->gameObject().Path() : std::string("a slot");
    KYRItemConfigManager* registry = KYRItemConfigManager::Instance();
    KYRItemConfig* record = registry ? registry->GetConfigWithName(recordName) : nullptr;
    if (!record) {
        engine::Log::Error("{}: no item record is named \"{}\"; the layer keeps \"{}\"", where, recordName,
                           CurrentName());
        return false;
    }
    // The record and the logic are both obtained before `core` is touched, so a failure in either
    // leaves the layer as it was.
    std::shared_ptr<KYRItemCore> next = KYRItemCoreFactory::Create(record->ItemCoreName);
    if (!next) {
        engine::Log::Error("{}: item record \"{}\" names the unknown logic \"{}\"; the layer keeps \"{}\"",
                           where, recordName, record->ItemCoreName, CurrentName());
        return false;
    }
    // The closures below outlive no slot: each checks that the slot still exists before it touches
    // this layer (the slot owns the layer).
    engine::Ref<KYRItemMono> owner(mono);
    next->dataSourceItemView = [owner, this]() -> KYRItemView* { return owner ? view.Get() : nullptr; };
    next->dataSourceItemMono = [owner]() -> KYRItemMono* { return owner.Get(); };
    // The reload replaces `core`, which owns this closure, so whoever triggers it must hold the
    // old logic object until it returns, as KYRItemMono::DoUpdate does. The name is stored first,
    // for ReviveItem. The onDead called at the end is the layer's, not the logic's.
    next->onDead = [owner, this, recordName] {
        if (!owner) return;
        oldConfigName = recordName;
        OnDeadAndReloadDefault();
        if (onDead) onDead();
    };
    core = std::move(next);
    // The record is handed over last, when the callbacks are in place and the layer already points
    // to the new logic.
    core->SetItemConfig(record);
    return true;
}

void KYRItemMonoLayer::LoadView(bool required) {
    if (required) UnloadView();
    // An existing view ends the call here, which makes LoadViewIfNeed cheap to repeat on each tick
    // near the camera. After a forced unload the test passes and a new view is built.
    if (view || !core || !core->needShowView()) return;
    KYRItemMono* mono = _GetMono();
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    const engine::Template* t = core->itemConfig() ? core->itemConfig()->ViewTemplate() : nullptr;
    if (!mono || !pool || !t) return;
    engine::GameObject* go = pool->GenerateObject(t, &mono->transform());
    KYRItemView* v = go->GetComponent<KYRItemView>();
    if (!v) {
        engine::Log::Warn("view template \"{}\" carries no KYRItemView; {} shows no view", t->name,
                          mono->gameObject().Path());
        // The object goes straight back to the pool and `view` stays unset, so the layer holds no
        // reference to it.
        pool->DestroyObject(go);
        return;
    }
    view = v;
    engine::Ref<KYRItemMono> owner(mono);
    // The closure reads `core` when it is called, so it returns the logic the layer holds at that
    // moment, not the one present when the view was loaded.
    v->dataSourceItemCore = [owner, this]() -> KYRItemCore* { return owner ? core.get() : nullptr; };
    v->onClick = [owner, this] {
        if (!owner) return;
        ItemScreens::Get().OpenBuildMenu(core, MenuAction());
    };
    v->onUpgraded = [] {};
    // FillData comes after the callbacks are set, so the view can reach its logic while it fills
    // itself.
    v->FillData();
}

void KYRItemMonoLayer::UnloadView() {
    KYRItemView* v = view.Get();
    // The reference is cleared before the object is given back, so the layer no longer points to a
    // view that the pool may hand out again.
    view.Reset();
    if (!v) return;
    if (KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance())
        pool->DestroyObject(&v->gameObject());
    else
        engine::Destroy(&v->gameObject());
}

// Serves both a destroyed item and a removal through the menu. The menu path does not set
// oldConfigName, so ReviveItem cannot bring back an item removed that way.
void KYRItemMonoLayer::OnDeadAndReloadDefault() {
    KYRItemMono* mono = _GetMono();
    if (mono)
        if (KYRFxDefaultManager* fx = KYRFxDefaultManager::Instance())
            PlayEffect(fx->bigExposion, mono->transform().position(), 1.0f);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play("expostion");
    // The old view must go first: LoadViewIfNeed does nothing while one is present, so it would
    // stay on screen for the "empty" record.
    UnloadView();
    LoadConfigItem("empty");
    // The slot's handler takes down the upgrade marker; the next tick near the camera decides
    // whether to show it again.
    if (onUpgrade) onUpgrade();
}

void KYRItemMonoLayer::UpgradeToItem(const std::string& newName, bool isFree) {
    // Copied: `newName` may live in a record or closure that the switch below replaces.
    const std::string target = newName;
    KYRItemMono* mono = _GetMono();
    // Noted before UnloadView clears `view`, since both the effect and the reload below depend on
    // it.
    const bool hadView = static_cast<bool>(view);
    if (hadView && mono)
        if (KYRFxDefaultManager* fx = KYRFxDefaultManager::Instance())
            PlayEffect(fx->upgradeEffect, mono->transform().position(), 1.0f);
    UnloadView();
    if (!LoadConfigItem(target)) {
        // The old logic is still in place, so its view is shown again. Nothing is charged and
        // onUpgrade is not called.
        if (hadView) LoadView(true);
        return;
    }
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    KYRPlayer* owner = mono && players ? players->GetPlayer(mono->roomId) : nullptr;
    // Charging waits until the new record is loaded, so a bad name costs nothing. If the room has
    // no registered player, the switch still happens without a charge.
    if (owner) core->itemConfig()->PlayerUpgrade(*owner, isFree);
    if (hadView) LoadView(true);
    if (onUpgrade) onUpgrade();
}

void KYRItemMonoLayer::ReviveItem(const std::function<void()>& reviveSuccess) {
    // The revive goes through the normal upgrade path with isFree set. oldConfigName is kept, but
    // a second call finds the layer occupied and changes nothing.
    if (!oldConfigName.empty() && CurrentName() == "empty") UpgradeToItem(oldConfigName, true);
    // Called whether or not an item was restored.
    if (reviveSuccess) reviveSuccess();
}

// The returned action may outlive the slot, for example in an open menu, and then does nothing. It
// does not check the price, and with isDestroy the target name is ignored.
KYRUpgradeNameAction KYRItemMonoLayer::MenuAction() {
    engine::Ref<KYRItemMono> owner(_GetMono());
    return [owner, this](const std::string& target, bool isFree, bool isDestroy) {
        if (!owner) return;
        if (isDestroy)
            OnDeadAndReloadDefault();
        else
            UpgradeToItem(target, isFree);
    };
}

void KYRItemMonoLayer::Inspect(engine::Inspector& in) {
    engine::Publish(in, "core", core);
    engine::Publish(in, "classItemCore", classItemCore);
    engine::Publish(in, "name", name);
    engine::Publish(in, "view", view);
    engine::Publish(in, "oldConfigName", oldConfigName);
    engine::PublishAction(in, "UpgradeToItem",
                          [this](std::string n, bool isFree) { UpgradeToItem(n, isFree); });
    engine::PublishAction(in, "OnDeadAndReloadDefault", [this] { OnDeadAndReloadDefault(); });
    engine::PublishAction(in, "ReviveItem", [this] { ReviveItem({}); });
    engine::PublishAction(in, "LoadView", [this](bool required) { LoadView(required); });
    engine::PublishAction(in, "UnloadView", [this] { UnloadView(); });
}
