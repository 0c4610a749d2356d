#pragma once
// Turret logic: nothing beyond the base; the turret's behaviour lives in its view.
#include "game/items/KYRItemCore.hpp"

class KYRWeaponItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYRWeaponItemCore"; }
};
