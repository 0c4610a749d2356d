#pragma once
// One frame of a window's loop, shared by its two drivers: the desktop loop (Window::Run, which
// measures the time itself and waits for vsync or a 60 Hz pace) and the browser's animation frame
// (BrowserLoop, paced by the display).
#include <cstdint>

#include "engine/render/Window.hpp"

namespace engine {

class Engine;

class WindowFrame {
public:
    // A stall (a dragged window, a breakpoint, a tab in the background) must not hand the game one
    // giant step: longer gaps count as this many seconds.
    static constexpr double kMaxStep = 0.25;

    WindowFrame(Engine& engine, Window& window, const WindowOptions& options)
        : m_engine(engine), m_window(window), m_options(options) {}

    // Runs one frame `elapsed` unscaled seconds after the previous one (clamped to kMaxStep;
    // options.fixedStep, when set, replaces it). False, without running a frame, once the window is
    // closed, the game asked to quit (Context::RequestQuit) or beforeFrame says stop; false after the frame
    // that reaches options.maxFrames.
    bool Step(double elapsed);
    uint64_t Frames() const { return m_frames; }

private:
    Engine& m_engine;
    Window& m_window;
    const WindowOptions& m_options;
    uint64_t m_frames = 0;
};

} // namespace engine
