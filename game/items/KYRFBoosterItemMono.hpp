#pragma once
// A slot kind of its own for scene authoring; it behaves as a plain item slot.
#include "game/items/KYRItemMono.hpp"

class KYRFBoosterItemMono : public KYRItemMono {
public:
    ENGINE_COMPONENT(KYRFBoosterItemMono, KYRItemMono)
};
