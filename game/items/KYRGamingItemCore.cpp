/*
 * Gathers tick time and, once enough has passed, pays the record's energy to the owner, with a
 * floating text if a view is loaded.
 */
#include "game/items/KYRGamingItemCore.hpp"

#include "game/core/KYRPlayer.hpp"
#include "game/items/KYRGamingItemConfig.hpp"
#include "game/items/KYRGamingItemView.hpp"

void KYRGamingItemCore::DoUpdate(float deltaTime) {
    KYRItemCore::DoUpdate(deltaTime);
    time += deltaTime;
    if (time > 2.0f) {
        EarnEnergy();
        // Time beyond the limit is dropped: with 0.6 s ticks it pays at 2.4 s and loses 0.4 s.
        time = 0;
    }
}

void KYRGamingItemCore::EarnEnergy() {
    auto* config = ItemConfigAs<KYRGamingItemConfig>(this);
    if (!config) return;
    if (auto* view = dynamic_cast<KYRGamingItemView*>(View()))
        ShowFloatingText(*view, view->energyTextFloatingParent, config->energyPlus, config->spritePlus);
    if (KYRPlayer* owner = Owner()) owner->AddEnergy(config->energyPlus);
}

void KYRGamingItemCore::Inspect(engine::Inspector& in) {
    KYRItemCore::Inspect(in);
    engine::Publish(in, "time", time);
}
