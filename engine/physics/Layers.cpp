/*
 * Keeps one table of names per context, indexed by layer, in which an empty string means unnamed;
 * lookups by name scan it upwards from layer 0.
 */
#include "engine/physics/Layers.hpp"

#include <array>
#include <cassert>

#include "engine/core/Context.hpp"

namespace engine {

namespace {
struct LayerNames {
    std::array<std::string, Layers::kCount> names{"Default"};
};
LayerNames& Names() {
    return ContextLocal<LayerNames>();
}
} // namespace

void Layers::SetName(int layer, std::string name) {
    assert(layer > 0 && layer < kCount && "layer 0 is \"Default\"; others are 1..31");
    if (layer <= 0 || layer >= kCount) return;
    Names().names[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names().names;
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static, so the reference returned for an index out of range outlives the call.
    static const std::string kNone;
    if (layer < 0 || layer >= kCount) return kNone;
    return Names().names[static_cast<size_t>(layer)];
}

} // namespace engine
