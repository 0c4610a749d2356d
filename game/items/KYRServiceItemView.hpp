#pragma once
// The service's view: the record's service sprite. Each load puts that
// sprite on the view and plays the put-object sound.
#include "game/items/KYRItemView.hpp"

class KYRServiceItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRServiceItemView, KYRItemView)

    void FillData() override;
};
