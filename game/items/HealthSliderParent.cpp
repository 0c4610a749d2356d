#include "game/items/HealthSliderParent.hpp"

#include "engine/core/Inspect.hpp"

void HealthSliderParent::Inspect(engine::Inspector& in) {
    engine::Publish(in, "maxValue", maxValue, false);
    engine::Publish(in, "value", value, false);
}
