#pragma once
// Minimal for now: the build menu as the slots open it; FillData stores the item's logic and the
// layer's menu callback, and MenuChoose hands a choice back through that callback.
#include <memory>
#include <string>

#include "game/items/KYRItemMonoLayer.hpp"
#include "game/ui/KYRView.hpp"

class KYRItemCore;

class BuildPanel : public KYRView {
public:
    ENGINE_COMPONENT(BuildPanel, KYRView)

    std::shared_ptr<KYRItemCore> filledCore;
    KYRUpgradeNameAction filledAction;

    void InitView() override {}
    void FillData(std::shared_ptr<KYRItemCore> core, KYRUpgradeNameAction upgradeNameAction);
    void MenuChoose(const std::string& name, bool isFree, bool isDestroy);

    void Inspect(engine::Inspector& in) override;
};
