#pragma once
// Minimal for now: the turret's view; its aiming and firing come with the turrets.
#include "game/items/KYRItemView.hpp"

class KYRWeaponItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRWeaponItemView, KYRItemView)
};
