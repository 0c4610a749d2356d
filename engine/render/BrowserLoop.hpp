#pragma once
// The browser build's frame loop. The window opens on the page's canvas and each animation frame
// the browser gives runs one WindowFrame, with the time measured between animation frames: paced
// by the display, no busy loop, and no frames at all while the tab is hidden (the page reports
// that as a focus loss, so a match pauses as it does when the desktop window loses focus).
#include "engine/render/Window.hpp"

namespace engine {

class Engine;

class BrowserLoop {
public:
    // Opens the window on `engine` and schedules its frames, then returns 0 at once: the frames
    // run after main has returned, so `engine` must live as long as the page (never destroy it).
    // 1 when no window can open (logged), or outside the browser build.
    static int Run(Engine& engine, const WindowOptions& options = {});
};

} // namespace engine
