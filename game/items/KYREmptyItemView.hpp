#pragma once
// The view of an empty place: only the template's faint outline and the click catcher that opens
// the build menu.
#include "game/items/KYRItemView.hpp"

class KYREmptyItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYREmptyItemView, KYRItemView)
};
