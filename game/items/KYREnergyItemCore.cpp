/*
 * Pays the record's energy to the slot's owner on every tick, after the base tick has refreshed
 * the view.
 */
#include "game/items/KYREnergyItemCore.hpp"

#include "game/core/KYRPlayer.hpp"
#include "game/items/KYREnergyItemView.hpp"
#include "game/items/KYRGamingItemConfig.hpp"

void KYREnergyItemCore::DoUpdate(float deltaTime) {
    KYRItemCore::DoUpdate(deltaTime);
    EarnEnergy();
}

void KYREnergyItemCore::EarnEnergy() {
    auto* config = ItemConfigAs<KYRGamingItemConfig>(this);
    if (!config) return;
    if (auto* view = dynamic_cast<KYREnergyItemView*>(View()))
        ShowFloatingText(*view, view->energyTextFloatingParent, config->energyPlus, config->spritePlus);
    // Paid outside the view check, so the item earns even while no view is loaded.
    if (KYRPlayer* owner = Owner()) owner->AddEnergy(config->energyPlus);
}
