#pragma once
// The fridge's view: the record's fridge sprite. Each load puts that
// sprite on the view and plays the put-object sound.
#include "game/items/KYRItemView.hpp"

class KYRFridgeItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRFridgeItemView, KYRItemView)

    void FillData() override;
};
