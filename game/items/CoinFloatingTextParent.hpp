#pragma once
// Minimal for now: the floating "+amount" text of earning items, holding its text and sprite.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/DrawList.hpp"

class CoinFloatingTextParent : public engine::Component {
public:
    ENGINE_COMPONENT(CoinFloatingTextParent, engine::Component)

    std::string cointext;
    engine::Sprite spriteRenderer;

    void UpdateText(int coin) { cointext = "+" + std::to_string(coin); }
    void UpdateImageSprite(const engine::Sprite& sprite) { spriteRenderer = sprite; }

    void Inspect(engine::Inspector& in) override;
};
