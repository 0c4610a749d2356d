#pragma once
// Minimal for now: the visual of an item on its slot, as far as the item logic and the slots use it.
// A view lives from its load to its unload by the layer; the pool may hand the same object to
// another slot later.
#include <functional>

#include "game/services/KYRMono.hpp"

class KYRItemCore;

class KYRItemView : public KYRMono {
public:
    ENGINE_COMPONENT(KYRItemView, KYRMono)

    std::function<KYRItemCore*()> dataSourceItemCore; // the logic of the layer that loaded the view
    std::function<void()> onClick;                    // the layer's menu opener
    std::function<void()> onUpgraded;                 // never called

    // Called once each time the view is loaded, after the layer set the two fields above.
    virtual void FillData() {}
    // Called on every item tick by the logic's DoUpdate while the view exists.
    virtual void UpdateUI(float deltaTime) { (void)deltaTime; }

    KYRItemCore* Core() const { return dataSourceItemCore ? dataSourceItemCore() : nullptr; }

    void Inspect(engine::Inspector& in) override;
};
