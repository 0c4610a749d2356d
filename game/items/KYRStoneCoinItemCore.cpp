/*
 * Gathers tick seconds and pays the owner when they reach 1, with a floating text only while a
 * coin stone view is loaded. The sum restarts from zero, so ticks of 0.6 seconds pay on every
 * second one.
 */
#include "game/items/KYRStoneCoinItemCore.hpp"

#include "game/core/Int32Math.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/KYRStoneCoinItemConfig.hpp"
#include "game/items/KYRStoneCoinItemView.hpp"

void KYRStoneCoinItemCore::DoUpdate(float deltaTime) {
    KYRItemCore::DoUpdate(deltaTime);
    time += deltaTime;
    if (time >= 1.0f) {
        EarnCoin();
        time = 0;
    }
}

void KYRStoneCoinItemCore::EarnCoin() {
    auto* config = ItemConfigAs<KYRStoneCoinItemConfig>(this);
    KYRPlayer* owner = Owner();
    if (!config || !owner) return;
    // The fraction is dropped: 5 coins at a multiplier of 1.5 make 7.5, so 7 are shown and added.
    const int32_t amount = kyr::TruncToInt32(owner->GetX2Coin() * static_cast<float>(config->coinPlus));
    if (auto* view = dynamic_cast<KYRStoneCoinItemView*>(View()))
        ShowFloatingText(*view, view->coinTextFloatingParent, amount, config->spritePlus);
    owner->AddMoney(amount);
}

void KYRStoneCoinItemCore::Inspect(engine::Inspector& in) {
    KYRItemCore::Inspect(in);
    engine::Publish(in, "time", time);
}
