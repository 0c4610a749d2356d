#include "engine/render/BrowserLoop.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/WindowFrame.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

// What the animation frames need; lives as long as the page.
struct BrowserLoopState {
    Engine* engine = nullptr;
    WindowOptions options;
    std::unique_ptr<Window> window;
    std::unique_ptr<WindowFrame> frame;
    double previousMs = -1;
};

void BrowserLoopTick(void* arg) {
    auto& s = *static_cast<BrowserLoopState*>(arg);
    const double now = emscripten_get_now();
    const double elapsed = s.previousMs < 0 ? 1.0 / 60.0 : (now - s.previousMs) / 1000.0;
    s.previousMs = now;
    Context::Scope scope(s.engine->context());
    if (s.frame->Step(elapsed)) return;
    emscripten_cancel_main_loop();
    s.window->Detach(*s.engine);
}

} // namespace

int BrowserLoop::Run(Engine& engine, const WindowOptions& options) {
    auto* s = new BrowserLoopState; // never freed: the page's frames use it until the page goes
    s->engine = &engine;
    s->options = options;
    s->window = std::make_unique<Window>(s->options);
    std::string why;
    if (!s->window->Open(&why)) {
        Context::Scope scope(engine.context());
        Log::Error("No window: {}", why);
        delete s;
        return 1;
    }
    s->window->Attach(engine);
    s->frame = std::make_unique<WindowFrame>(engine, *s->window, s->options);
    // 0 frames per second: the browser's animation frame paces the loop. Returning from main
    // (no simulated infinite loop) keeps every frame's stack fresh.
    emscripten_set_main_loop_arg(BrowserLoopTick, s, 0, 0);
    return 0;
}
#else
int BrowserLoop::Run(Engine& engine, const WindowOptions&) {
    Context::Scope scope(engine.context());
    Log::Error("The browser frame loop runs only in the browser build");
    return 1;
}
#endif

} // namespace engine
