#pragma once
// The bed's view: the record's bed sprite, and the floating-text template the bed logic spawns its
// "+coins" texts from. Each load puts that
// sprite on the view and plays the put-object sound.
#include "game/items/KYRItemView.hpp"

namespace engine {
struct Template;
}

class KYRBedItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRBedItemView, KYRItemView)

    const engine::Template* coinTextFloatingParent = nullptr; // the floating text; set in the template

    void FillData() override;
    void Inspect(engine::Inspector& in) override;
};
