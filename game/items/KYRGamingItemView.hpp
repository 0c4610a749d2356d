#pragma once
// Minimal for now: the view of an earning item; it supplies the floating-text template that the
// item logic spawns its "+" texts from.
#include "game/items/KYRItemView.hpp"

namespace engine {
struct Template;
}

class KYRGamingItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRGamingItemView, KYRItemView)

    const engine::Template* energyTextFloatingParent = nullptr;

    void Inspect(engine::Inspector& in) override;
};
