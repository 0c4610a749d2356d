#include "game/services/KYRPoolingGameItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "game/services/KYRPoolingGameManager.hpp"

void KYRPoolingGameItem::DestroyAfter(float after) {
    StopAllRoutines();
    isWaitingForDestroy = true;
    StartRoutine(EnumDoItAfter(after, [this] {
        if (KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance()) pool->DestroyObject(this, true);
    }));
}

void KYRPoolingGameItem::DestroyIfNeed() {
    if (!isUsing || !isWaitingForDestroy) return;
    if (KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance()) pool->DestroyObject(this, false);
}

void KYRPoolingGameItem::DestroyAllChildIfNeed() {
    // Collected first (returning re-parents objects); into storage kept across calls, so that the
    // pool's busiest path allocates nothing once warm. Taken out while in use: a nested return
    // of this same marker gets fresh storage.
    std::vector<engine::Ref<KYRPoolingGameItem>> markers = std::move(m_childScratch);
    markers.clear();
    gameObject().ForEachComponentInChildren<KYRPoolingGameItem>(
        false, [&markers](KYRPoolingGameItem& m) { markers.emplace_back(&m); });
    for (auto it = markers.rbegin(); it != markers.rend(); ++it)
        if (KYRPoolingGameItem* m = it->Get()) m->DestroyIfNeed();
    markers.clear();
    m_childScratch = std::move(markers);
}

void KYRPoolingGameItem::Inspect(engine::Inspector& in) {
    engine::Publish(in, "key", key);
    engine::Publish(in, "isUsing", isUsing);
    engine::Publish(in, "isWaitingForDestroy", isWaitingForDestroy);
    engine::PublishAction(in, "DestroyAfter", [this](float after) { DestroyAfter(after); });
    engine::PublishAction(in, "DestroyAllChildIfNeed", [this] { DestroyAllChildIfNeed(); });
}
