/*
 * Adds a level number to the inherited bar; a missing label is skipped, and the base publishes its
 * fields first.
 */
#include "game/core/GhostLevelSliderParent.hpp"

#include <string>

#include "engine/core/Inspect.hpp"
#include "engine/ui/Label.hpp"

void GhostLevelSliderParent::SetTextLevel(int level) {
    if (engine::Label* label = levelText.Get()) label->text = std::to_string(level);
}

void GhostLevelSliderParent::Inspect(engine::Inspector& in) {
    HealthSliderParent::Inspect(in);
    engine::Publish(in, "levelText", levelText);
}
