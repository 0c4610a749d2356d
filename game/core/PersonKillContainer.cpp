/*
 * Decides the win by looking at the markers below this object at the moment of the call. It keeps
 * no count, so a marker must update its isAlive before asking.
 */
#include "game/core/PersonKillContainer.hpp"

#include <algorithm>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "game/core/PersonKill.hpp"

namespace {
struct PersonKillContainerStatics {
    engine::Ref<PersonKillContainer> Instance;
};
} // namespace

PersonKillContainer* PersonKillContainer::Instance() {
    return engine::ContextLocal<PersonKillContainerStatics>().Instance.Get();
}

void PersonKillContainer::Awake() {
    engine::ContextLocal<PersonKillContainerStatics>().Instance = this;
}

bool PersonKillContainer::CheckWin() const {
    // With three active markers, two dead and one alive, none_of meets the living one and the
    // answer is false.
    const auto markers = gameObject().GetComponentsInChildren<PersonKill>(false);
    return std::none_of(markers.begin(), markers.end(), [](const PersonKill* m) { return m->isAlive; });
}

void PersonKillContainer::Inspect(engine::Inspector& in) {
    engine::PublishComputed(in, "CheckWin", [this] { return CheckWin(); });
}
