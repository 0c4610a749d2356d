#pragma once
// A weapon turret level: bullet damage, speed, lifetime and pictures.
#include "game/items/KYRItemConfig.hpp"

class KYRWeaponItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYRWeaponItemConfig"; }

    int damage = 0; // hit points one bullet removes
    float bulletSpeed =
        0; // a bullet's step per frame at 60 frames per second (world units), and its homing fraction
    float bulletLifeTime = 0; // seconds
    engine::Sprite bulletSprite;
    engine::Sprite weaponSprite;

    void Inspect(engine::Inspector& in) override {
        KYRItemConfig::Inspect(in);
        engine::Publish(in, "damage", damage);
        engine::Publish(in, "bulletSpeed", bulletSpeed);
        engine::Publish(in, "bulletLifeTime", bulletLifeTime);
        engine::Publish(in, "bulletSprite", bulletSprite.name);
        engine::Publish(in, "weaponSprite", weaponSprite.name);
    }
};
