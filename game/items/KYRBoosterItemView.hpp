#pragma once
// The booster's view: the record's booster sprite. Each load puts that
// sprite on the view and plays the put-object sound.
#include "game/items/KYRItemView.hpp"

class KYRBoosterItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRBoosterItemView, KYRItemView)

    void FillData() override;
};
