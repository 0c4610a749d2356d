#pragma once
// Service logic: once per second of item ticks the owner's door gains 2 % (its own tick caps it).
#include "game/items/KYRItemCore.hpp"

class KYRServiceItemCore : public KYRItemCore {
public:
    const char* ClassName() const override { return "KYRServiceItemCore"; }

    float time = 0;

    void DoUpdate(float deltaTime) override;
    void DoorBloodReturn();
    void Inspect(engine::Inspector& in) override;
};
