#pragma once
// The logic object of one item on a slot layer: hit points, hits taken, death, and the item's job on
// every item tick (earning, repairing, regenerating). Everything visible is delegated to the item's
// view when one is loaded; the logic runs whether or not it exists.
//
// Ownership: a core is owned by its layer through a shared_ptr and replaced whenever the layer
// changes record. An operation that can end in that replacement (a hit whose death handler reloads
// the layer) keeps its own core alive until it returns.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/DrawList.hpp"
#include "engine/core/Inspect.hpp"

namespace engine {
struct Template;
}
class KYRItemConfig;
class KYRItemView;
class KYRItemMono;
class KYRPlayer;

class KYRItemCore : public std::enable_shared_from_this<KYRItemCore> {
public:
    KYRItemCore() = default;
    KYRItemCore(const KYRItemCore&) = delete;
    KYRItemCore& operator=(const KYRItemCore&) = delete;
    virtual ~KYRItemCore() = default;

    // The class name under which the factory creates it.
    virtual const char* ClassName() const { return "KYRItemCore"; }

    KYRItemConfig* _itemConfig = nullptr; // the current record; shared, not owned
    float health = 0;                     // current hit points
    // Providers set by the layer; asked again on every use (the view comes and goes with the slot's
    // visibility). Either may be empty or return nullptr.
    std::function<KYRItemView*()> dataSourceItemView;
    std::function<KYRItemMono*()> dataSourceItemMono;
    // Called when `health` falls to 0 or below; the layer's handler replaces this core.
    std::function<void()> onDead;

    KYRItemConfig* itemConfig() const { return _itemConfig; }

    // Takes the record: `health` = its health, then FillHealth(its health).
    virtual void SetItemConfig(KYRItemConfig* config);
    virtual bool needShowView() { return true; }
    virtual void UpgradeNextItem() {}
    virtual void Dead() {}
    virtual void Attach() {}
    // Takes a hit: a hit effect on the view (when loaded), `health` -= damage, and onDead once it
    // is 0 or below.
    virtual void BeAttached(float damage);
    virtual void FillHealth(float health);
    // One item tick, `deltaTime` seconds of game time since the last: the view's UpdateUI.
    virtual void DoUpdate(float deltaTime);

    virtual void Inspect(engine::Inspector& in);

    KYRItemView* View() const { return dataSourceItemView ? dataSourceItemView() : nullptr; }
    KYRItemMono* Mono() const { return dataSourceItemMono ? dataSourceItemMono() : nullptr; }
    // The player registered under the room id of this item's slot, or nullptr.
    KYRPlayer* Owner() const;

protected:
    // A pooled floating "+amount" text with `sprite`, under `view`, returned after 1 second; none in
    // an unwatched run (engine::PresentationSkipped).
    static void ShowFloatingText(KYRItemView& view, const engine::Template* floatingText, int amount,
                                 const engine::Sprite& sprite);
    // The logic of the first layer of the owner's door slot, or nullptr.
    KYRItemCore* OwnerDoorCore() const;
};

// The record of `core` as the item kind's own record class `Config`, or nullptr when there is no
// core, no record, or a record of another class (the include of `Config`'s header must be seen).
template <class Config> Config* ItemConfigAs(const KYRItemCore* core) {
    return core ? dynamic_cast<Config*>(core->itemConfig()) : nullptr;
}
