#pragma once
// The energy item's view: the floating-text template the item's logic spawns its "+energy" texts
// from; its picture is the template's own.
#include "game/items/KYRItemView.hpp"

namespace engine {
struct Template;
}

class KYREnergyItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYREnergyItemView, KYRItemView)

    const engine::Template* energyTextFloatingParent = nullptr; // the floating text; set in the template

    void Inspect(engine::Inspector& in) override;
};
