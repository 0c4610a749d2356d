#include "game/items/CoinFloatingTextParent.hpp"

#include "engine/core/Inspect.hpp"

void CoinFloatingTextParent::Inspect(engine::Inspector& in) {
    engine::Publish(in, "cointext", cointext, false);
    engine::Publish(in, "spriteRenderer", spriteRenderer.name, false);
}
