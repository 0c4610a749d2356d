/*
 * Turns item tick time into coins: DoUpdate gathers the seconds, and EarnCoin reads the record and
 * the owner, spawns the text and then pays.
 */
#include "game/items/KYRBedItemCore.hpp"

#include "game/core/Int32Math.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRBedItemView.hpp"

void KYRBedItemCore::DoUpdate(float deltaTime) {
    KYRItemCore::DoUpdate(deltaTime);
    time += deltaTime;
    if (time >= 1.0f) {
        EarnCoin();
        time = 0;
    }
}

void KYRBedItemCore::EarnCoin() {
    auto* config = ItemConfigAs<KYBBedItemConfig>(this);
    KYRPlayer* owner = Owner();
    // With no bed record or no owner nothing is paid, yet DoUpdate still restarts its count, so
    // that second is lost.
    if (!config || !owner) return;
    const float x2 = owner->GetX2Coin();
    if (auto* view = dynamic_cast<KYRBedItemView*>(View())) {
        // The text shows the doubled amount whenever the doubler is not exactly 1.
        int shown =
            x2 == 1.0f ? config->coinPlus : kyr::ClampToInt32(2 * static_cast<int64_t>(config->coinPlus));
        ShowFloatingText(*view, view->coinTextFloatingParent, shown, config->spritePlus);
    }
    // Paid with or without a view. A coinPlus of 5 and a doubler of 1.5 pay 7.
    owner->AddMoney(kyr::TruncToInt32(x2 * static_cast<float>(config->coinPlus)));
}

void KYRBedItemCore::Inspect(engine::Inspector& in) {
    KYRItemCore::Inspect(in);
    engine::Publish(in, "time", time);
}
