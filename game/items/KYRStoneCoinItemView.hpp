#pragma once
// The coin stone's view: the record's stone sprite, and the floating-text template the stone logic
// spawns its "+coins" texts from. Each load puts that
// sprite on the view and plays the put-object sound.
#include "game/items/KYRItemView.hpp"

namespace engine {
struct Template;
}

class KYRStoneCoinItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRStoneCoinItemView, KYRItemView)

    const engine::Template* coinTextFloatingParent = nullptr; // the floating text; set in the template

    void FillData() override;
    void Inspect(engine::Inspector& in) override;
};
