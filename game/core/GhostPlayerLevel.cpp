#include "game/core/GhostPlayerLevel.hpp"

#include "engine/core/Context.hpp"

namespace {
struct GhostPlayerLevelStatics {
    engine::Ref<GhostPlayerLevel> Instance;
};
} // namespace

GhostPlayerLevel* GhostPlayerLevel::Instance() {
    return engine::ContextLocal<GhostPlayerLevelStatics>().Instance.Get();
}

void GhostPlayerLevel::Awake() {
    engine::ContextLocal<GhostPlayerLevelStatics>().Instance = this;
}
