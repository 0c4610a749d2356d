/*
 * Tracks a door's health and mirrors it on the view's slider. Full fills and tick regeneration
 * both go through FillSliderHealth, which also sets the slider's range, while a hit only moves its
 * value. The view is looked up on each call, so health changes without one too.
 */
#include "game/items/KYRDoorItemCore.hpp"

#include <algorithm>

#include "game/items/HealthSliderParent.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYRDoorItemView.hpp"

void KYRDoorItemCore::SetItemConfig(KYRItemConfig* config) {
    KYRItemCore::SetItemConfig(config);
    // Comes after the base step because the fill reads the record back from this core.
    FillSliderHealth(true);
}

void KYRDoorItemCore::BeAttached(float damage) {
    // A killing hit replaces this core on its layer before the slider update below runs.
    std::shared_ptr<KYRItemCore> keepAlive = weak_from_this().lock();
    KYRItemCore::BeAttached(damage);
    UpdateSliderValue();
}

void KYRDoorItemCore::FillHealth(float) {
    FillSliderHealth(true);
}

void KYRDoorItemCore::DoUpdate(float deltaTime) {
    KYRItemCore::DoUpdate(deltaTime);
    FillSliderHealth(false);
}

void KYRDoorItemCore::FillSliderHealth(bool isFull) {
    auto* config = ItemConfigAs<KYRDoorItemConfig>(this);
    if (!config) return;
    if (isFull) health = config->currentHealth;
    // With currentHealth 100 and fillHealth 5, a health of 98 ends at 100, not 103.
    health = std::min(health + config->fillHealth, config->currentHealth);
    if (auto* view = dynamic_cast<KYRDoorItemView*>(View()))
        if (HealthSliderParent* slider = view->healthSliderParentScript.Get()) {
            slider->SetSliderMaxValue(config->currentHealth);
            slider->SetSliderValue(health);
        }
}

void KYRDoorItemCore::UpdateSliderValue() {
    if (auto* view = dynamic_cast<KYRDoorItemView*>(View()))
        if (HealthSliderParent* slider = view->healthSliderParentScript.Get()) slider->SetSliderValue(health);
}

void KYRDoorItemCore::DoorBloodFix() {
    // A health of 50 becomes 55.
    if (KYRItemCore* door = OwnerDoorCore()) door->health = door->health * 0.1f + door->health;
}
