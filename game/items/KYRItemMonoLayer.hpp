#pragma once
// One layer of an item slot: the record it holds, that record's logic object and, while the slot is
// near the camera, its pooled view. Layer 0 is the slot's main item. Owned by its slot.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Inspect.hpp"
#include "engine/core/Object.hpp"

class KYRItemCore;
class KYRItemMono;
class KYRItemView;

// The build menu's callback for a layer: with `isDestroy` the item is removed, otherwise the layer
// switches to record `name` (free of charge with `isFree`).
using KYRUpgradeNameAction = std::function<void(const std::string& name, bool isFree, bool isDestroy)>;

class KYRItemMonoLayer {
public:
    explicit KYRItemMonoLayer(std::string startName = "empty") : name(std::move(startName)) {}
    KYRItemMonoLayer(const KYRItemMonoLayer&) = delete;
    KYRItemMonoLayer& operator=(const KYRItemMonoLayer&) = delete;

    std::shared_ptr<KYRItemCore> core;                // replaced at every record change
    std::string classItemCore = "KYRItemCore";        // not read
    std::string name;                                 // the record the layer starts with
    engine::Ref<KYRItemView> view;                    // the loaded view, or none
    std::function<KYRItemMono*()> dataSourceItemMono; // the owning slot; set by the slot
    std::function<void()> onUpgrade; // after every change made by UpgradeToItem / OnDeadAndReloadDefault
    std::function<void()> onDead;    // after the layer's item was destroyed
    std::string oldConfigName;       // the record whose item was last destroyed here (for revives)

    // Takes record `_name` (the layer's `name` when empty) with a new logic object. A name without a
    // record, or an ItemCoreName the factory does not know, is a data error: it is logged and the
    // layer keeps its previous record (returns false). The view is not touched.
    bool LoadConfigItem(const std::string& _name);
    // Loads a pooled view from the record's view template (after unloading the current one when
    // `required`); nothing when a view is loaded already or the logic shows none.
    void LoadView(bool required);
    void LoadViewIfNeed() { LoadView(false); }
    // Returns the view to the pool at once.
    void UnloadView();
    // The item is destroyed (or removed through the menu): explosion, sound, back to "empty".
    // Nothing is refunded.
    void OnDeadAndReloadDefault();
    // Switches to record `name` and charges its price to the slot's owner unless `isFree`. Callers
    // check affordability first. A visible slot plays the upgrade effect and shows the new view at
    // once.
    void UpgradeToItem(const std::string& name, bool isFree);
    // Restores, free of charge, the item last destroyed on this layer, then calls `reviveSuccess`.
    // Only a layer that holds "empty" is restored: an item standing now (say a door upgraded since
    // it was last destroyed) is never replaced by the older record, which would lose progress.
    void ReviveItem(const std::function<void()>& reviveSuccess);

    KYRItemCore* _GetCore() const { return core.get(); }
    KYRItemView* _GetView() const;
    KYRItemMono* _GetMono() const { return dataSourceItemMono ? dataSourceItemMono() : nullptr; }

    // The name of the record the layer holds now (empty before the first LoadConfigItem).
    std::string CurrentName() const;
    // The menu callback for this layer.
    KYRUpgradeNameAction MenuAction();

    void Inspect(engine::Inspector& in);
};
