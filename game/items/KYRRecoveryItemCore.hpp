#pragma once
// Recovery station logic (second mode): nothing beyond the base.
#include "game/items/KYRItemCore.hpp"

class KYRRecoveryItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYRRecoveryItemCore"; }
};
