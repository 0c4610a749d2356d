#pragma once
// The record named "empty" that a slot falls back to when its item is destroyed or removed.
#include "game/items/KYRItemConfig.hpp"

class KYREmptyItemConfig : public KYRItemConfig {
public:
    const char* ClassName() const override { return "KYREmptyItemConfig"; }
};
