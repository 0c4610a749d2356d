/*
 * Keeps the current effect holder in storage local to the engine context, so each context has its
 * own. Awake enters the holder there and Instance hands it out, so callers check for null.
 */
#include "game/items/KYRFxDefaultManager.hpp"

#include <string>

#include "engine/core/Context.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"

namespace {
struct FxStatics {
    engine::Ref<KYRFxDefaultManager> Instance;
};
} // namespace

KYRFxDefaultManager* KYRFxDefaultManager::Instance() {
    return engine::ContextLocal<FxStatics>().Instance.Get();
}

void KYRFxDefaultManager::Awake() {
    engine::ContextLocal<FxStatics>().Instance = this;
}

void KYRFxDefaultManager::Inspect(engine::Inspector& in) {
    auto name = [](const engine::Template* t) { return t ? t->name : std::string(); };
    // The lambda copies `name` and does not refer to it, because a local of Inspect would be gone
    // if the value is computed later.
    engine::PublishComputed(in, "attachBuiding", [=, this] { return name(attachBuiding); });
    engine::PublishComputed(in, "buttonOnClickItemView", [=, this] { return name(buttonOnClickItemView); });
    engine::PublishComputed(in, "upgradeEffect", [=, this] { return name(upgradeEffect); });
    engine::PublishComputed(in, "bigExposion", [=, this] { return name(bigExposion); });
    engine::PublishComputed(in, "bulletExposion", [=, this] { return name(bulletExposion); });
    engine::PublishComputed(in, "ghostDead", [=, this] { return name(ghostDead); });
}
