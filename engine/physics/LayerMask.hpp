#pragma once
// A set of physics layers, one bit per layer (bit i = layer i). Queries find a collider when its
// object's layer is in the mask.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Inspector;

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask None() { return LayerMask(); }
    // The mask of one layer; an index outside 0..31 gives the empty mask.
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
    }
    // The layers with these names in the current context (see Layers). A name that no layer has is
    // left out and logged as a warning, since it is almost always a typo in scene data.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask GetMask(std::span<const std::string> names);

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr bool IsEmpty() const { return value == 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr bool operator==(const LayerMask&) const = default;

    // Publishes "value" (the bits, writable) and "layers" (the names of the named layers in it).
    void Inspect(Inspector& in);
};

} // namespace engine
