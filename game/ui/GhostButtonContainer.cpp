#include "game/ui/GhostButtonContainer.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Object.hpp"

namespace {
struct GhostButtonContainerStatics {
    engine::Ref<GhostButtonContainer> Instance;
};
} // namespace

GhostButtonContainer* GhostButtonContainer::Instance() {
    return engine::ContextLocal<GhostButtonContainerStatics>().Instance.Get();
}

void GhostButtonContainer::Awake() {
    engine::ContextLocal<GhostButtonContainerStatics>().Instance = this;
}
