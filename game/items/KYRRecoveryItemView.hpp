#pragma once
// The second mode's recovery station: each load gives the view the local scale of the
// KYRRecoveryItemMono it sits under, so that the picture covers the station's area.
#include "game/items/KYRItemView.hpp"

class KYRRecoveryItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRRecoveryItemView, KYRItemView)

    void FillData() override;
};
