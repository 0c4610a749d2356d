#include "game/core/PersonMovement.hpp"

#include "engine/core/Inspect.hpp"

void PersonMovement::Inspect(engine::Inspector& in) {
    engine::Publish(in, "isBot", isBot);
}
