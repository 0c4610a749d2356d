#pragma once
// Door logic: starts at its record's currentHealth, regains fillHealth on every item tick and never
// stays above currentHealth after its tick. Drives the health slider of its view when one exists.
#include "game/items/KYRItemCore.hpp"

class KYRDoorItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYRDoorItemCore"; }

    // The base step, then full health.
    void SetItemConfig(KYRItemConfig* config) override;
    // The base hit, then the slider shows the new health.
    void BeAttached(float damage) override;
    // Full health; the argument is ignored.
    void FillHealth(float health) override;
    // The base tick (the view may repair the door), then FillSliderHealth(false).
    void DoUpdate(float deltaTime) override;

    // With `isFull` health becomes currentHealth; then health = min(health + fillHealth,
    // currentHealth); the slider's maximum becomes currentHealth and its value health.
    void FillSliderHealth(bool isFull);
    void UpdateSliderValue();
    // The owner's door (this one, for a room with one door slot) gains 10 % of its current health,
    // without a cap; the door's next tick caps it.
    void DoorBloodFix();
};
