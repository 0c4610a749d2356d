#pragma once
// Bed logic: earns its record's coinPlus (times the owner's doubler) once per second of item ticks.
#include "game/items/KYRItemCore.hpp"

class KYRBedItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYRBedItemCore"; }

    float time = 0; // seconds accumulated since the last earning; the excess over 1 is dropped

    void DoUpdate(float deltaTime) override;
    // A floating text when the view is loaded, then the owner's coins grow by
    // x2Coin × coinPlus (single precision, cut toward zero, saturating).
    void EarnCoin();
    void Inspect(engine::Inspector& in) override;
};
