#pragma once
// The play build's window: an SDL2 window (portrait, resizable, high-DPI aware, vsync) that shows
// the 720 x 1280 canvas letterboxed, feeds SDL events into the context's Input (see WindowInput),
// plays sound through SDL_mixer, and reports focus changes as application pauses
// (SceneManager::BroadcastApplicationPause(true) when the window loses the focus or is minimised,
// (false) when the focus comes back): Component::OnApplicationPause is the focus hook.
//
// Headless code never touches this: SDL video and audio start only when a Window opens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {

class Engine;

struct WindowOptions {
    // The smallest window the game supports, in points: a small portrait phone. The window cannot be
    // made smaller, and the layout check of every label runs at this size.
    static constexpr int kMinimumWidth = 360, kMinimumHeight = 640;

    std::string title = "Somnivore";
    int width = 450, height = 800; // window size in points
    bool vsync = true;             // without it (or when the driver ignores it) frames are paced to 60 Hz
    bool audio = true;             // open SDL_mixer; when it cannot open, the null backend stays
    bool takeInput = true;         // SDL events drive Input (off: something else drives it)
    double fixedStep = 0;          // Run: > 0 advances every frame by exactly this (seconds)
    uint64_t maxFrames = 0;        // Run: stop after this many frames (0: until closed)
    std::string screenshotOnExit;  // Run: PNG of the final frame as the window showed it
    // Run: called before each frame; returning false ends Run.
    std::function<bool(Engine&)> beforeFrame;
};

class Window {
public:
    // Whether a window can be opened: DISPLAY or WAYLAND_DISPLAY is set and SDL's video subsystem
    // starts (it is stopped again).
    static bool HasDisplay();

    // The desktop driver of the frame loop: opens a window on `engine`, runs RunFrame with the
    // measured frame time (at most 0.25 s per frame; or options.fixedStep) until the window is
    // closed, the game asks to quit (Context::RequestQuit) or the options end it, then closes it.
    // Frames are paced to the display (or 60 Hz); while the window is minimised, or the game is
    // paused and no input comes, it waits for events instead of drawing. Returns 0 after a run, 1
    // when no window could be opened (the reason is logged).
    static int Run(Engine& engine, const WindowOptions& options = {});
    // One frame of the game in an attached window: input, the engine's frame, drawing and presenting
    // (the engine's hooks). Drivers other than Run (a browser's frame callback) call this.
    static void RunFrame(Engine& engine, double dt);

    // The pieces of Run, for drivers that call Engine::Frame themselves.
    explicit Window(WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open(std::string* error = nullptr);
    bool IsOpen() const;
    // Installs the engine's input hook (SDL events, when takeInput) and render hook (draw the
    // current scene and present), and the SDL_mixer backend into the engine's context; Detach
    // undoes all three. A window serves one engine at a time.
    void Attach(Engine& engine);
    void Detach(Engine& engine);
    // The user closed the window (or quit).
    bool QuitRequested() const;
    // Draws the engine's current scene once more and writes what the window shows to `path`
    // without presenting. False (logged) when it cannot read the pixels or write the file.
    bool SaveScreenshot(Engine& engine, const std::string& path);
    // Window points -> canvas coordinates under the current window size.
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    bool HasVsync() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
