/*
 * Holds what a coin stone level earns and shows: the logic reads `coinPlus` and `spritePlus` at
 * each payout, the view reads `stoneSprite` at each load.
 */
#pragma once
// A coin stone level: the coins it earns.
#include "game/items/KYRItemConfig.hpp"

class KYRStoneCoinItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYRStoneCoinItemConfig"; }

    // Coins per payout, before the owner's multiplier.
    int coinPlus = 0;
    engine::Sprite spritePlus;
    engine::Sprite stoneSprite;

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "coinPlus", coinPlus);
        engine::Publish(in, "spritePlus", spritePlus.name);
        engine::Publish(in, "stoneSprite", stoneSprite.name);
    }
};
