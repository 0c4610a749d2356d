/*
 * Copies the station's local scale at each load; with no station above it, the view keeps its
 * scale.
 */
#include "game/items/KYRRecoveryItemView.hpp"

#include "engine/core/GameObject.hpp"
#include "game/items/KYRRecoveryItemMono.hpp"

void KYRRecoveryItemView::FillData() {
    if (auto* station = gameObject().GetComponentInParent<KYRRecoveryItemMono>())
        transform().SetLocalScale(station->transform().localScale());
}
