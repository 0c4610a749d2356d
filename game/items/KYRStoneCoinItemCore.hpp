#pragma once
// Coin stone logic: earns like a bed, once per second of item ticks; its text shows the amount
// actually added.
#include "game/items/KYRItemCore.hpp"

class KYRStoneCoinItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYRStoneCoinItemCore"; }

    float time = 0;

    void DoUpdate(float deltaTime) override;
    void EarnCoin();
    void Inspect(engine::Inspector& in) override;
};
