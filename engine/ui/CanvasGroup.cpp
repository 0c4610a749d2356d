/*
 * Publishes the group's alpha to the inspector, without clamping it here.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/Inspect.hpp"

namespace engine {

void CanvasGroup::Inspect(Inspector& in) {
    Publish(in, "alpha", alpha);
}

} // namespace engine
