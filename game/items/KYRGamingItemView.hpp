#pragma once
// The energy machine's view: the floating-text template the machine's logic spawns its "+energy"
// texts from; its picture is the template's own.
#include "game/items/KYRItemView.hpp"

namespace engine {
struct Template;
}

class KYRGamingItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRGamingItemView, KYRItemView)

    const engine::Template* energyTextFloatingParent = nullptr; // the floating text; set in the template

    void Inspect(engine::Inspector& in) override;
};
