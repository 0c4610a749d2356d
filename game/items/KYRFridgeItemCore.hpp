#pragma once
// Fridge logic: once per second of item ticks it sets the ghost's ghostAttackSpeed to
// 1 + slowAttackSpeed of its record, so the ghost waits longer after each hit, as the fridge's own
// description promises. (A multiplier below 1 would shorten the wait, the opposite of the text.)
// The ghost puts the multiplier back to 1 after every hit; the fridge writes it again each second.
// In the second mode (a GameControlerMode2 runs) it writes 0.8 onto the user's ghost instead.
#include "game/items/KYRItemCore.hpp"

class KYRFridgeItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYRFridgeItemCore"; }

    static constexpr float kSecondModeAttackSpeed = 0.8f;

    float time = 0;

    void DoUpdate(float deltaTime) override;
    void SlowGhostAttackSpeed();
    void Inspect(engine::Inspector& in) override;
};
