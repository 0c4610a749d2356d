#include "game/ui/BuildPanel.hpp"

#include "engine/core/InspectAction.hpp"
#include "game/items/KYRItemCore.hpp"

void BuildPanel::FillData(std::shared_ptr<KYRItemCore> core, KYRUpgradeNameAction upgradeNameAction) {
    filledCore = std::move(core);
    filledAction = std::move(upgradeNameAction);
}

void BuildPanel::MenuChoose(const std::string& name, bool isFree, bool isDestroy) {
    // A copy: the callback may reopen the menu and replace the stored one.
    KYRUpgradeNameAction action = filledAction;
    if (action) action(name, isFree, isDestroy);
}

void BuildPanel::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    engine::Publish(in, "filledCore", filledCore);
    engine::PublishAction(in, "MenuChoose", [this](std::string name, bool isFree, bool isDestroy) {
        MenuChoose(name, isFree, isDestroy);
    });
}
