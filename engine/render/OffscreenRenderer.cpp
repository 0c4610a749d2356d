#include "engine/render/OffscreenRenderer.hpp"

#include <SDL2/SDL.h>

#include <cassert>

#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    ~Impl() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : m_impl(std::make_unique<Impl>()), m_width(width), m_height(height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Offscreen rendering: invalid size {}x{}", width, height);
        return;
    }
    m_impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_impl->surface) {
        Log::Error("Offscreen rendering: cannot create a {}x{} surface: {}", width, height, SDL_GetError());
        return;
    }
    m_impl->sdl = SDL_CreateSoftwareRenderer(m_impl->surface);
    if (!m_impl->sdl) {
        Log::Error("Offscreen rendering: cannot create a software renderer: {}", SDL_GetError());
        return;
    }
    m_impl->renderer = std::make_unique<Renderer>(m_impl->sdl);
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const {
    return m_impl->renderer != nullptr;
}

Renderer& OffscreenRenderer::renderer() {
    assert(ok());
    return *m_impl->renderer;
}

void OffscreenRenderer::Render(const DrawList& list, const Camera* camera) {
    if (!ok()) return;
    m_impl->renderer->Render(list, camera, m_width, m_height);
    SDL_RenderFlush(m_impl->sdl);
}

RenderedImage OffscreenRenderer::Read() const {
    RenderedImage out;
    if (!ok()) return out;
    SDL_Surface* s = m_impl->surface;
    out.width = m_width;
    out.height = m_height;
    out.rgba.resize(size_t(m_width) * m_height * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < m_height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        uint8_t* o = &out.rgba[size_t(y) * m_width * 4];
        for (int x = 0; x < m_width; ++x) {
            const uint32_t v = row[x];
            o[x * 4 + 0] = uint8_t(v >> 16);
            o[x * 4 + 1] = uint8_t(v >> 8);
            o[x * 4 + 2] = uint8_t(v);
            o[x * 4 + 3] = 255;
        }
    }
    SDL_UnlockSurface(s);
    return out;
}

} // namespace engine
