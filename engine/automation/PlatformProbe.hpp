#pragma once
// The automation's view of the widget, render and audio layers: where a tap on a button lands,
// what is under a canvas point, a screenshot of the current scene, and the sounds played so far.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

namespace engine::automation {

class PlatformProbe {
public:
    struct TapPoint {
        bool ok = false;
        Vec2 point;        // canvas coordinates of the button's centre
        std::string error; // why the button cannot be tapped there
    };
    // Checks that `go` carries a Button that a player could tap right now: active in the hierarchy,
    // interactable, inside the canvas, and the top-most interactable under its centre (nothing else
    // catches the tap there). Runs no frame.
    static TapPoint LocateTap(GameObject& go);
    // The same checks without explaining a refusal (for callers that ask often and only need the
    // answer): the point a tap would land at, or nothing. `screenRect`, when given, receives the
    // object's rectangle as the pointer sees it if the checks got that far.
    static std::optional<Vec2> TapPointOf(GameObject& go, std::optional<Rect>* screenRect = nullptr);
    // Paths of the objects under a canvas point, top-most first (empty without an event system).
    static std::vector<std::string> HitsAt(Vec2 canvasPoint);
    // Renders the current scene of the bound context into a PNG file (headless or in a window).
    static bool Screenshot(const std::string& pngPath, std::string& error);
    // Sounds: a position in the audio journal, and how many times `clip` started playing since it.
    static size_t SoundMark();
    static size_t SoundCount(const std::string& clip, size_t from);
};

} // namespace engine::automation
