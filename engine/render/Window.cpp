/*
 * Runs an SDL window around the engine: Open creates the window and its SDL renderer, Attach hangs
 * input, drawing and sound on the engine, and Run steps frames until told to stop. In a frame, the
 * input hook drains SDL's event queue through Pump into Input, and the render hook draws the
 * current scene and presents it. Impl holds the SDL objects and flags that these steps share. The
 * hooks capture the Window and the context, so Detach has to run before either is destroyed.
 */
#include "engine/render/Window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SdlMixerBackend.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/CollectDrawList.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/WindowFrame.hpp"
#include "engine/render/WindowInput.hpp"

namespace engine {

namespace {
// Open and Close must use the same mask, because SDL counts starts and stops per subsystem.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Scancodes name physical keys, so the WASD positions stay put on other keyboard layouts. When the
// result is false, d is left unset and must not be read.
bool DirectionOf(SDL_Scancode sc, Direction& d) {
    switch (sc) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
        d = Direction::Left;
        return true;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
        d = Direction::Right;
        return true;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
        d = Direction::Up;
        return true;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
        d = Direction::Down;
        return true;
    default:
        return false;
    }
}

bool DirectionOf(SDL_GameControllerButton b, Direction& d) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        d = Direction::Left;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        d = Direction::Right;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        d = Direction::Up;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        d = Direction::Down;
        return true;
    default:
        return false;
    }
}

// Keeps d-pad buttons apart from keyboard keys in WindowInput's held set.
constexpr int kPadKeyBase = 100000;
} // namespace

struct Window::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    WindowInput input;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads;
    // The backend that Attach replaced, kept so that Detach can put it back.
    std::unique_ptr<AudioBackend> previousAudio;
    bool audioInstalled = false;
    bool quit = false;
    bool focused = true;
    Uint64 lastEventTicks = 0; // SDL_GetTicks64 of the latest event
    bool vsync = false;
    bool sdlStarted = false;

    // Points and output pixels differ on high-DPI displays: a window of 450 x 800 points may have
    // 900 x 1600 pixels. Mouse events arrive in points while drawing uses pixels, so the input
    // mapping needs both.
    void UpdateGeometry() {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        input.SetGeometry(ww, wh, pw, ph);
    }

    void Pump(Context& ctx) {
        Input& in = ctx.InputState();
        UpdateGeometry();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            lastEventTicks = SDL_GetTicks64();
            switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                // Minimising usually takes the focus too; either one pauses, once.
                if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                     e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
                    focused) {
                    focused = false;
                    // The release comes before the broadcast, so pause handlers run after held
                    // input has been let go.
                    if (options.takeInput) input.ReleaseAll(in);
                    ctx.Scenes().BroadcastApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused) {
                    focused = true;
                    ctx.Scenes().BroadcastApplicationPause(false);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    UpdateGeometry();
                }
                break;
            default:
                break;
            }
            // Quit, pause and resize are handled above even when takeInput is off. Controllers are
            // not opened in that case, since their events are handled below.
            if (!options.takeInput) continue;
            switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also report a touch as a mouse event, marked with SDL_TOUCH_MOUSEID. The
                // flag lets WindowInput tell it from a real mouse, as the same touch arrives as
                // finger events too.
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.MouseButton(in, {float(e.button.x), float(e.button.y)},
                                      e.type == SDL_MOUSEBUTTONDOWN, e.button.which == SDL_TOUCH_MOUSEID);
                break;
            case SDL_MOUSEMOTION:
                input.MouseMotion(in, {float(e.motion.x), float(e.motion.y)},
                                  e.motion.which == SDL_TOUCH_MOUSEID);
                break;
            case SDL_FINGERDOWN:
                // Finger positions are normalised to 0..1 across the window, unlike the mouse
                // positions above, which are in points.
                input.FingerDown(in, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
                break;
            case SDL_FINGERMOTION:
                input.FingerMotion(in, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
                break;
            case SDL_FINGERUP:
                input.FingerUp(in, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                Direction d;
                if (DirectionOf(e.key.keysym.scancode, d)) {
                    // The scancode goes along as the key's identity, so that Left and A, which
                    // share a direction, can be told apart when one of them is released.
                    input.DirectionKey(in, d, e.key.keysym.scancode, down);
                } else if (down && !e.key.repeat &&
                           (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                            e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                    // Key repeats are filtered out, so holding Escape goes back once rather than
                    // once per repeat.
                    input.Back(in);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For this event `which` is a device index, while removal, axis and button events
                // carry an instance id. The map is keyed by the instance id so that those later
                // events find the pad.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = pads.find(e.cdevice.which); it != pads.end()) {
                    SDL_GameControllerClose(it->second);
                    pads.erase(it);
                    // A pad that is gone sends no button-up, so its held directions would stick.
                    // This releases the input held on other devices as well.
                    input.ReleaseAll(in);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    auto it = pads.find(e.caxis.which);
                    if (it == pads.end()) break;
                    // An axis event carries one axis only, so both are read back from the pad to
                    // give a whole vector. The raw range is -32768..32767, so full left comes out
                    // just below -1.
                    float x = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
                    float y = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
                    input.Stick(in, x, y);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
                Direction d;
                if (DirectionOf(button, d))
                    input.DirectionKey(in, d, kPadKeyBase + button, down);
                else if (down && (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK))
                    input.Back(in);
                break;
            }
            default:
                break;
            }
        }
    }

    // While the window is minimised, or the game is paused (time scale 0) and no event came for
    // kIdleAfterMs, the loop blocks until the next event (or a timeout, so that timers on unscaled
    // time still move a little) instead of drawing 60 unchanged frames a second.
    static constexpr Uint64 kIdleAfterMs = 500;
    static constexpr int kPausedWaitMs = 250, kMinimisedWaitMs = 1000;
    void WaitWhileIdle(Context& ctx) {
        const bool minimised = (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
        const bool paused = ctx.Time().timeScale == 0;
        // A minimised window waits at once, a paused game only after a quiet spell: with the last
        // event at 10000 ms, it still draws at 10400 and waits from 10500.
        if (!minimised && !(paused && SDL_GetTicks64() - lastEventTicks >= kIdleAfterMs)) return;
        // With a null event pointer SDL leaves the event in the queue, so the next Pump still
        // receives it.
        SDL_WaitEventTimeout(nullptr, minimised ? kMinimisedWaitMs : kPausedWaitMs);
    }

    // Draws without presenting, so that SaveScreenshot can read the pixels first. The scope is
    // entered before the rest because Camera::main() takes no context argument.
    void Draw(Context& ctx) {
        Context::Scope scope(ctx);
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        DrawList list;
        CollectDrawList(ctx.Scenes().Current(), list);
        renderer->Render(list, Camera::main(), pw, ph);
    }

    // Order matters: pads close while their subsystem still runs, and the Renderer goes before the
    // SDL renderer it was built on, which goes before the window. Handles and flags are reset, so
    // a second call does nothing, and a half-finished Open can be undone here too.
    void Close() {
        for (auto& [id, pad] : pads)
            SDL_GameControllerClose(pad);
        pads.clear();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        sdl = nullptr;
        window = nullptr;
        if (sdlStarted) SDL_QuitSubSystem(kSubsystems);
        sdlStarted = false;
    }
};

bool Window::HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return false;
    // Video that is already running answers the question without a trial start.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

Window::Window(WindowOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
}

Window::~Window() {
    m_impl->Close();
}

bool Window::IsOpen() const {
    return m_impl->window != nullptr;
}
bool Window::QuitRequested() const {
    return m_impl->quit;
}
bool Window::HasVsync() const {
    return m_impl->vsync;
}
Vec2 Window::WindowToCanvas(Vec2 p) const {
    return m_impl->input.WindowToCanvas(p);
}

bool Window::Open(std::string* error) {
    Impl& m = *m_impl;
    if (m.window) return true;
    // The callers build `why` from SDL_GetError() before this body runs, so the message is
    // captured before Close makes further SDL calls.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        m.Close();
        return false;
    };
    // The hints are set before the window, renderer and textures they affect exist. They let the
    // click that focuses the window count as a click, choose linear texture scaling, and keep the
    // X11 compositor from being bypassed.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    m.sdlStarted = true;
    // Smaller requests are raised to the minimum: a width of 300 opens at 360.
    m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(WindowOptions::kMinimumWidth, m.options.width),
                                std::max(WindowOptions::kMinimumHeight, m.options.height),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) return fail(std::string("cannot create the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(m.window, WindowOptions::kMinimumWidth, WindowOptions::kMinimumHeight);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (m.options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m.sdl = SDL_CreateRenderer(m.window, -1, flags);
    if (!m.sdl) m.sdl = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.sdl) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m.sdl, &info);
    // What was granted is read back, since the driver may ignore the vsync request and the
    // software fallback never asks for it. Run paces frames itself when this is false.
    m.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    m.renderer = std::make_unique<Renderer>(m.sdl);
    m.UpdateGeometry();
    m.focused = true; // a first focus-gained event then changes nothing
    Log::Info("Window open: {}x{} points, renderer {}{}", m.options.width, m.options.height, info.name,
              m.vsync ? ", vsync" : "");
    return true;
}

void Window::Attach(Engine& engine) {
    Impl& m = *m_impl;
    Context& ctx = engine.context();
    Context::Scope scope(ctx);
    // Sprites are rasterised up front so that the first frames do not stutter.
    SpriteAtlas::Current().LoadAll();
    // The flag keeps a second Attach from storing the mixer itself as the previous backend, which
    // would lose the original one.
    if (m.options.audio && !m.audioInstalled) {
        std::string why;
        if (auto mixer = SdlMixerBackend::Open(&why)) {
            m.previousAudio = AudioSystem::SetBackend(std::move(mixer));
            m.audioInstalled = true;
        } else {
            Log::Warn("No sound: {}; playing silently", why);
        }
    }
    engine.SetInputHook([this, &ctx] {
        if (IsOpen()) m_impl->Pump(ctx);
    });
    engine.SetRenderHook([this, &ctx] {
        if (!IsOpen()) return;
        m_impl->Draw(ctx);
        SDL_RenderPresent(m_impl->sdl);
    });
}

void Window::Detach(Engine& engine) {
    Impl& m = *m_impl;
    // The hooks go first, so the engine can no longer call into this window while the sound is
    // being handed back.
    engine.SetInputHook({});
    engine.SetRenderHook({});
    if (m.audioInstalled) {
        Context::Scope scope(engine.context());
        AudioSystem::SetBackend(std::move(m.previousAudio)); // the mixer backend closes here
        m.audioInstalled = false;
    }
}

bool Window::SaveScreenshot(Engine& engine, const std::string& path) {
    Impl& m = *m_impl;
    if (!IsOpen()) return false;
    Context::Scope scope(engine.context());
    // The scene is drawn again because the back buffer's contents are undefined once a frame has
    // been presented.
    m.Draw(engine.context());
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(m.sdl, &pw, &ph);
    // The cast on the first factor makes the whole product size_t, so a large output cannot
    // overflow int.
    std::vector<uint8_t> rgba(size_t(pw) * ph * 4);
    if (SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), pw * 4) != 0) {
        Log::Error("Window screenshot: cannot read the pixels: {}", SDL_GetError());
        return false;
    }
    // RGBA32 stores bytes as R, G, B, A, so indices 3, 7, 11 and so on are alpha. Setting them to
    // 255 makes the PNG opaque whatever blending left there.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    std::string error;
    if (!WritePng(path, pw, ph, rgba.data(), 0, &error)) {
        Log::Error("Window screenshot not saved: {}", error);
        return false;
    }
    return true;
}

int Window::Run(Engine& engine, const WindowOptions& options) {
    Window w(options);
    std::string why;
    if (!w.Open(&why)) {
        Context::Scope scope(engine.context());
        Log::Error("No window: {}", why);
        return 1;
    }
    w.Attach(engine);
    WindowFrame frame(engine, w, options);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    // Nothing has been measured before the first frame, so it is given a nominal 1/60 s.
    double dt = 1.0 / 60.0;
    while (frame.Step(dt)) {
        // A run bounded by a frame count (a capture, a check) keeps drawing: idle waits of a
        // paused scene would stretch its frames to a quarter second each.
        if (options.maxFrames == 0) w.m_impl->WaitWhileIdle(engine.context());
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = (now - previous) / frequency;
        // Without vsync the rest of the 60 Hz slot is slept away: after a 6 ms frame 10.67 ms
        // remain, cut to 10 whole milliseconds. The clock is then read again, so dt holds the real
        // length of the sleep, which may overshoot.
        if (!w.HasVsync() && elapsed < 1.0 / 60.0) {
            SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - elapsed) * 1000));
            now = SDL_GetPerformanceCounter();
            elapsed = (now - previous) / frequency;
        }
        previous = now;
        dt = elapsed;
    }
    // This has to come while the window is still open and before Detach; w itself closes when it
    // goes out of scope at the return.
    if (!options.screenshotOnExit.empty()) w.SaveScreenshot(engine, options.screenshotOnExit);
    w.Detach(engine);
    return 0;
}

} // namespace engine
