#pragma once
// Logic of the "empty" record: does nothing beyond the base tick.
#include "game/items/KYRItemCore.hpp"

class KYREmptyItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYREmptyItemCore"; }
};
