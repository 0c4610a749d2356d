#include "game/services/KYRPoolingGameItem.hpp"

#include <cstddef>
#include <vector>

#include "engine/core/Context.hpp"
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

namespace {
// The markers DestroyAllChildIfNeed collects, shared by all markers of the context: each call
// works on its own range at the end and leaves the list as it found it, so nested returns stack up
// and the list, once grown, is reused by every later return without allocating.
struct ReturnScratch {
    std::vector<engine::Ref<KYRPoolingGameItem>> markers;
};
} // namespace

void KYRPoolingGameItem::DestroyAllChildIfNeed() {
    // Collected first (returning re-parents objects).
    auto& markers = engine::ContextLocal<ReturnScratch>().markers;
    const size_t begin = markers.size();
    gameObject().ForEachComponentInChildren<KYRPoolingGameItem>(
        false, [&markers](KYRPoolingGameItem& m) { markers.emplace_back(&m); });
    // By index, deepest first: a nested return appends past this range and takes it off again.
    for (size_t i = markers.size(); i-- > begin;)
        if (KYRPoolingGameItem* m = markers[i].Get()) m->DestroyIfNeed();
    markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(begin), markers.end());
}

void KYRPoolingGameItem::Inspect(engine::Inspector& in) {
    engine::Publish(in, "key", key);
    engine::Publish(in, "isUsing", isUsing);
    engine::Publish(in, "isWaitingForDestroy", isWaitingForDestroy);
    engine::PublishAction(in, "DestroyAfter", [this](float after) { DestroyAfter(after); });
    engine::PublishAction(in, "DestroyAllChildIfNeed", [this] { DestroyAllChildIfNeed(); });
}
