#pragma once
// Minimal for now: the view of an earning item; it supplies the floating-text template that the
// item logic spawns its "+" texts from.
#include "game/items/KYRItemView.hpp"

namespace engine {
struct Template;
}

class KYRStoneCoinItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRStoneCoinItemView, KYRItemView)

    const engine::Template* coinTextFloatingParent = nullptr;

    void Inspect(engine::Inspector& in) override;
};
