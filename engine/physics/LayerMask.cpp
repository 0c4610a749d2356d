/*
 * Builds masks by looking each name up in the current context's layer table and joining its bit
 * with OR, so the order of names and duplicates do not change the result.
 */
#include "engine/physics/LayerMask.hpp"

#include <vector>

#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Layers.hpp"

namespace engine {

namespace {
void AddNamed(LayerMask& mask, std::string_view name) {
    int layer = Layers::NameToLayer(name);
    if (layer < 0) {
        Log::Warn("LayerMask: no layer is named \"{}\"; it is left out of the mask", name);
        return;
    }
    mask = mask | LayerMask::FromLayer(layer);
}
} // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names)
        AddNamed(mask, n);
    return mask;
}

LayerMask LayerMask::GetMask(std::span<const std::string> names) {
    LayerMask mask;
    for (const std::string& n : names)
        AddNamed(mask, n);
    return mask;
}

void LayerMask::Inspect(Inspector& in) {
    int64_t bits = value;
    Publish(in, "value", bits);
    // Stored back because Publish works on the 64-bit copy; the cast keeps only its low 32 bits.
    value = static_cast<uint32_t>(bits);
    // With bits 0 and 5 set and layer 5 unnamed, this lists just "Default".
    PublishComputed(in, "layers", [this] {
        std::vector<std::string> names;
        for (int i = 0; i < 32; ++i)
            if (Contains(i) && !Layers::LayerToName(i).empty()) names.push_back(Layers::LayerToName(i));
        return names;
    });
}

} // namespace engine
