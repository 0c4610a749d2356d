#pragma once
// Named sorting layers for world drawing. Lower layers draw first; within a layer `sortingOrder`
// decides, then submission order. Any int is a valid layer; these names give the usual ones.
#include <optional>
#include <string_view>

namespace engine {

struct SortingLayer {
    static constexpr int Background = -200;
    static constexpr int Floor = -100;
    static constexpr int Default = 0;
    static constexpr int Items = 100;
    static constexpr int Characters = 200;
    static constexpr int Effects = 300;
    static constexpr int Overlay = 400;

    // The value of a layer name above ("Floor", …), or nothing for an unknown name.
    static std::optional<int> FromName(std::string_view name) {
        struct Entry {
            std::string_view name;
            int value;
        };
        constexpr Entry kLayers[] = {
            {"Background", Background}, {"Floor", Floor},     {"Default", Default}, {"Items", Items},
            {"Characters", Characters}, {"Effects", Effects}, {"Overlay", Overlay}};
        for (const Entry& e : kLayers)
            if (e.name == name) return e.value;
        return std::nullopt;
    }
};

} // namespace engine
