#pragma once
// The 32 physics layers of the running context and their names. Layer 0 is "Default"; the others
// are unnamed until a scene or the game names them. A GameObject carries one layer index; queries
// select layers through a LayerMask.
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    // Names layer `layer` (1..31; layer 0 stays "Default"). An empty name unnames it. Naming is per
    // context and does not move any object to another layer.
    static void SetName(int layer, std::string name);
    // The lowest layer with this exact (case-sensitive) name, or -1 when none has it.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or an index outside 0..31.
    static const std::string& LayerToName(int layer);
};

} // namespace engine
