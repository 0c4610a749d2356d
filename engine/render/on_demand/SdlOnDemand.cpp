// SDL2, SDL2_ttf and SDL2_mixer, loaded when first used. The engine calls them as usual; the
// definitions below stand in for the libraries' own, and the first call of each opens its library
// (dlopen by its run-time name) and looks the function up once. Nothing links the libraries, so a
// headless command that never opens a window, renders a screenshot, starts the mixer or asks the
// system language (`somnivore sim`, `dump`, `script` without screenshots) starts without loading
// them or the many libraries they pull in (X11, Wayland, PulseAudio, FluidSynth, HarfBuzz, ...).
//
// A library that cannot be loaded at that point ends the process with a message naming it (as the
// dynamic loader would have at start-up when the libraries were linked).
//
// The forwarders are generated from the installed SDL headers by scripts/gen-sdl-on-demand; run it
// again after calling an SDL function that is not listed yet (the link then names it).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The enumerators index both kNames and the handle table, so a new library goes before
// kLibraryCount and its name at the same place in kNames.
enum Library { kSdl, kTtf, kMixer, kLibraryCount };
// These are the names with the ABI number that run-time packages install; the plain `.so` names
// usually come only with development packages.
constexpr const char* kNames[kLibraryCount] = {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0",
                                               "libSDL2_mixer-2.0.so.0"};

// Opens a library on its first use and keeps the handle. Nothing here closes it again, which keeps
// the function pointers cached by the forwarders valid until the process ends.
void* Open(Library library) {
    static void* handles[kLibraryCount] = {};
    if (!handles[library]) {
        // RTLD_NOW binds the library's own undefined functions at once, so a broken dependency
        // fails here with a message instead of in the middle of a later call. RTLD_LOCAL keeps its
        // symbols out of the lookup of libraries loaded afterwards.
        handles[library] = dlopen(kNames[library], RTLD_NOW | RTLD_LOCAL);
        if (!handles[library]) {
            std::fprintf(stderr, "somnivore: cannot load %s: %s\n", kNames[library], dlerror());
            // Ending the process here means Open never returns null, so neither Resolved nor a
            // forwarder needs a failure path.
            std::abort();
        }
    }
    return handles[library];
}

// Looks up `name` and returns it as the function pointer type F. The compiler cannot compare the
// string with F: a forwarder whose string names another function would still build and then call
// it with the wrong signature.
template <class F> F Resolved(Library library, const char* name) {
    // The search covers the opened library and its dependencies, not the program itself. That
    // matters because the forwarders carry the same names: a global lookup could find the
    // forwarder and make it call itself without end.
    void* f = dlsym(Open(library), name);
    if (!f) {
        std::fprintf(stderr, "somnivore: %s has no %s\n", kNames[library], name);
        std::abort();
    }
    // dlsym returns an object pointer; POSIX guarantees that it may be converted to a function
    // pointer.
    return reinterpret_cast<F>(f);
}

} // namespace

// ---- forwarders (generated) ----

extern "C" {

// The pattern of the forwarders: the first call initialises the local static, which C++ does
// exactly once even when threads race, and later calls go straight through the pointer. The type
// comes from the SDL header's declaration, so a definition that disagrees with the header does not
// compile.
int SDLCALL Mix_AllocateChannels(int numchans) {
    static const auto f = Resolved<decltype(&::Mix_AllocateChannels)>(kMixer, "Mix_AllocateChannels");
    return f(numchans);
}

// A cleanup call counts as a first use too: reached before any other mixer call, it loads
// SDL2_mixer just to close nothing.
void SDLCALL Mix_CloseAudio(void) {
    static const auto f = Resolved<decltype(&::Mix_CloseAudio)>(kMixer, "Mix_CloseAudio");
    f();
}

// The chunk goes back to the library that allocated it; its memory must not be released with the
// program's own free or delete.
void SDLCALL Mix_FreeChunk(Mix_Chunk* chunk) {
    static const auto f = Resolved<decltype(&::Mix_FreeChunk)>(kMixer, "Mix_FreeChunk");
    f(chunk);
}

// Channel -1 stops all channels.
int SDLCALL Mix_HaltChannel(int channel) {
    static const auto f = Resolved<decltype(&::Mix_HaltChannel)>(kMixer, "Mix_HaltChannel");
    return f(channel);
}

// An SDL_RWops made through the kSdl handle works in the mixer because the loader keeps a single
// copy of libSDL2 for both. A non-zero freesrc gives `src` to the mixer, which closes it, so the
// caller must not close it again.
Mix_Chunk* SDLCALL Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    static const auto f = Resolved<decltype(&::Mix_LoadWAV_RW)>(kMixer, "Mix_LoadWAV_RW");
    return f(src, freesrc);
}

// A missing audio device is an ordinary failure, reported as -1 with the reason in SDL_GetError;
// only a missing library or function ends the process.
int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    static const auto f = Resolved<decltype(&::Mix_OpenAudio)>(kMixer, "Mix_OpenAudio");
    return f(frequency, format, channels, chunksize);
}

// Channel -1 takes the first free one, and the result is the channel used or -1. `loops` counts
// repeats after the first play: 0 plays once, 2 plays three times, -1 repeats without end.
int SDLCALL Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    static const auto f = Resolved<decltype(&::Mix_PlayChannel)>(kMixer, "Mix_PlayChannel");
    return f(channel, chunk, loops);
}

// Channel -1 asks for the number of playing channels instead of the state of one.
int SDLCALL Mix_Playing(int channel) {
    static const auto f = Resolved<decltype(&::Mix_Playing)>(kMixer, "Mix_Playing");
    return f(channel);
}

// A negative volume changes nothing and only reads the current one.
int SDLCALL Mix_Volume(int channel, int volume) {
    static const auto f = Resolved<decltype(&::Mix_Volume)>(kMixer, "Mix_Volume");
    return f(channel, volume);
}

// The result is a new surface; `src` stays with the caller, so both need freeing.
SDL_Surface* SDLCALL SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
    static const auto f = Resolved<decltype(&::SDL_ConvertSurfaceFormat)>(kSdl, "SDL_ConvertSurfaceFormat");
    return f(src, pixel_format, flags);
}

SDL_Surface* SDLCALL SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth,
                                                    Uint32 format) {
    static const auto f =
        Resolved<decltype(&::SDL_CreateRGBSurfaceWithFormat)>(kSdl, "SDL_CreateRGBSurfaceWithFormat");
    return f(flags, width, height, depth, format);
}

// Index -1 lets SDL choose the first driver that supports the flags.
SDL_Renderer* SDLCALL SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    static const auto f = Resolved<decltype(&::SDL_CreateRenderer)>(kSdl, "SDL_CreateRenderer");
    return f(window, index, flags);
}

// The renderer draws straight into the surface's pixels, so the surface has to outlive it.
SDL_Renderer* SDLCALL SDL_CreateSoftwareRenderer(SDL_Surface* surface) {
    static const auto f =
        Resolved<decltype(&::SDL_CreateSoftwareRenderer)>(kSdl, "SDL_CreateSoftwareRenderer");
    return f(surface);
}

SDL_Texture* SDLCALL SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    static const auto f = Resolved<decltype(&::SDL_CreateTexture)>(kSdl, "SDL_CreateTexture");
    return f(renderer, format, access, w, h);
}

// The pixels are copied into the texture, so the surface may be freed right afterwards.
SDL_Texture* SDLCALL SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    static const auto f =
        Resolved<decltype(&::SDL_CreateTextureFromSurface)>(kSdl, "SDL_CreateTextureFromSurface");
    return f(renderer, surface);
}

SDL_Window* SDLCALL SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static const auto f = Resolved<decltype(&::SDL_CreateWindow)>(kSdl, "SDL_CreateWindow");
    return f(title, x, y, w, h, flags);
}

void SDLCALL SDL_Delay(Uint32 ms) {
    static const auto f = Resolved<decltype(&::SDL_Delay)>(kSdl, "SDL_Delay");
    f(ms);
}

// Destroying a renderer also frees its textures, so textures destroyed one by one have to go
// first.
void SDLCALL SDL_DestroyRenderer(SDL_Renderer* renderer) {
    static const auto f = Resolved<decltype(&::SDL_DestroyRenderer)>(kSdl, "SDL_DestroyRenderer");
    f(renderer);
}

void SDLCALL SDL_DestroyTexture(SDL_Texture* texture) {
    static const auto f = Resolved<decltype(&::SDL_DestroyTexture)>(kSdl, "SDL_DestroyTexture");
    f(texture);
}

void SDLCALL SDL_DestroyWindow(SDL_Window* window) {
    static const auto f = Resolved<decltype(&::SDL_DestroyWindow)>(kSdl, "SDL_DestroyWindow");
    f(window);
}

// A null rect fills the whole surface. `color` is already packed in the surface's own pixel
// format, not a fixed RGBA order.
int SDLCALL SDL_FillRect(SDL_Surface* dst, const SDL_Rect* rect, Uint32 color) {
    static const auto f = Resolved<decltype(&::SDL_FillRect)>(kSdl, "SDL_FillRect");
    return f(dst, rect, color);
}

// Null is accepted and ignored.
void SDLCALL SDL_FreeSurface(SDL_Surface* surface) {
    static const auto f = Resolved<decltype(&::SDL_FreeSurface)>(kSdl, "SDL_FreeSurface");
    f(surface);
}

void SDLCALL SDL_GameControllerClose(SDL_GameController* gamecontroller) {
    static const auto f = Resolved<decltype(&::SDL_GameControllerClose)>(kSdl, "SDL_GameControllerClose");
    f(gamecontroller);
}

// The range is -32768 to 32767, so dividing by 32767 can give slightly less than -1. Zero means
// both a centred axis and a failure.
Sint16 SDLCALL SDL_GameControllerGetAxis(SDL_GameController* gamecontroller, SDL_GameControllerAxis axis) {
    static const auto f = Resolved<decltype(&::SDL_GameControllerGetAxis)>(kSdl, "SDL_GameControllerGetAxis");
    return f(gamecontroller, axis);
}

// The joystick still belongs to the controller and goes away with SDL_GameControllerClose; it must
// not be closed by itself.
SDL_Joystick* SDLCALL SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller) {
    static const auto f =
        Resolved<decltype(&::SDL_GameControllerGetJoystick)>(kSdl, "SDL_GameControllerGetJoystick");
    return f(gamecontroller);
}

// Takes a device index, which shifts as devices come and go. Removal events carry the stable
// instance id instead, which is found through SDL_GameControllerGetJoystick and
// SDL_JoystickInstanceID.
SDL_GameController* SDLCALL SDL_GameControllerOpen(int joystick_index) {
    static const auto f = Resolved<decltype(&::SDL_GameControllerOpen)>(kSdl, "SDL_GameControllerOpen");
    return f(joystick_index);
}

// The text lives in SDL's own storage and a later error can replace it, so it has to be used or
// copied at once. Failures to load a library never appear here, as they end the process in Open.
const char* SDLCALL SDL_GetError(void) {
    static const auto f = Resolved<decltype(&::SDL_GetError)>(kSdl, "SDL_GetError");
    return f();
}

// A count has no meaning alone: the difference of two, divided by SDL_GetPerformanceFrequency,
// gives seconds. With 1000 ticks a second, 500 ticks are 0.5 s.
Uint64 SDLCALL SDL_GetPerformanceCounter(void) {
    static const auto f = Resolved<decltype(&::SDL_GetPerformanceCounter)>(kSdl, "SDL_GetPerformanceCounter");
    return f();
}

Uint64 SDLCALL SDL_GetPerformanceFrequency(void) {
    static const auto f =
        Resolved<decltype(&::SDL_GetPerformanceFrequency)>(kSdl, "SDL_GetPerformanceFrequency");
    return f();
}

// The result may be null. Otherwise it is one block, ended by an entry with a null language, and a
// single SDL_free releases it.
SDL_Locale* SDLCALL SDL_GetPreferredLocales(void) {
    static const auto f = Resolved<decltype(&::SDL_GetPreferredLocales)>(kSdl, "SDL_GetPreferredLocales");
    return f();
}

int SDLCALL SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    static const auto f = Resolved<decltype(&::SDL_GetRendererInfo)>(kSdl, "SDL_GetRendererInfo");
    return f(renderer, info);
}

// Measures in pixels, while SDL_GetWindowSize measures in window points; on a high-DPI display the
// two differ.
int SDLCALL SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    static const auto f = Resolved<decltype(&::SDL_GetRendererOutputSize)>(kSdl, "SDL_GetRendererOutputSize");
    return f(renderer, w, h);
}

// If the installed library is older than a function listed here, dlsym finds nothing and the
// process ends at the first call, not at start-up.
Uint64 SDLCALL SDL_GetTicks64(void) {
    static const auto f = Resolved<decltype(&::SDL_GetTicks64)>(kSdl, "SDL_GetTicks64");
    return f();
}

Uint32 SDLCALL SDL_GetWindowFlags(SDL_Window* window) {
    static const auto f = Resolved<decltype(&::SDL_GetWindowFlags)>(kSdl, "SDL_GetWindowFlags");
    return f(window);
}

void SDLCALL SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    static const auto f = Resolved<decltype(&::SDL_GetWindowSize)>(kSdl, "SDL_GetWindowSize");
    f(window, w, h);
}

// SDL counts the initialisations of a subsystem, so each successful call needs its own
// SDL_QuitSubSystem with the same flags.
int SDLCALL SDL_InitSubSystem(Uint32 flags) {
    static const auto f = Resolved<decltype(&::SDL_InitSubSystem)>(kSdl, "SDL_InitSubSystem");
    return f(flags);
}

SDL_JoystickID SDLCALL SDL_JoystickInstanceID(SDL_Joystick* joystick) {
    static const auto f = Resolved<decltype(&::SDL_JoystickInstanceID)>(kSdl, "SDL_JoystickInstanceID");
    return f(joystick);
}

// Pixels of a surface that needs locking may be touched only between this call and
// SDL_UnlockSurface.
int SDLCALL SDL_LockSurface(SDL_Surface* surface) {
    static const auto f = Resolved<decltype(&::SDL_LockSurface)>(kSdl, "SDL_LockSurface");
    return f(surface);
}

// Returns 1 while it has taken an event and 0 once the queue is empty, so callers loop until 0. It
// belongs on the thread that set up video.
int SDLCALL SDL_PollEvent(SDL_Event* event) {
    static const auto f = Resolved<decltype(&::SDL_PollEvent)>(kSdl, "SDL_PollEvent");
    return f(event);
}

void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
    static const auto f = Resolved<decltype(&::SDL_QuitSubSystem)>(kSdl, "SDL_QuitSubSystem");
    f(flags);
}

// The memory is not copied: it has to stay valid and unchanged until the SDL_RWops is closed.
SDL_RWops* SDLCALL SDL_RWFromConstMem(const void* mem, int size) {
    static const auto f = Resolved<decltype(&::SDL_RWFromConstMem)>(kSdl, "SDL_RWFromConstMem");
    return f(mem, size);
}

int SDLCALL SDL_RenderClear(SDL_Renderer* renderer) {
    static const auto f = Resolved<decltype(&::SDL_RenderClear)>(kSdl, "SDL_RenderClear");
    return f(renderer);
}

// The angle is in degrees, clockwise. A null center turns the image about the middle of dstrect,
// and a null srcrect takes the whole texture.
int SDLCALL SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                              const SDL_FRect* dstrect, const double angle, const SDL_FPoint* center,
                              const SDL_RendererFlip flip) {
    static const auto f = Resolved<decltype(&::SDL_RenderCopyExF)>(kSdl, "SDL_RenderCopyExF");
    return f(renderer, texture, srcrect, dstrect, angle, center, flip);
}

int SDLCALL SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                            const SDL_FRect* dstrect) {
    static const auto f = Resolved<decltype(&::SDL_RenderCopyF)>(kSdl, "SDL_RenderCopyF");
    return f(renderer, texture, srcrect, dstrect);
}

int SDLCALL SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto f = Resolved<decltype(&::SDL_RenderFillRect)>(kSdl, "SDL_RenderFillRect");
    return f(renderer, rect);
}

int SDLCALL SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    static const auto f = Resolved<decltype(&::SDL_RenderFillRectF)>(kSdl, "SDL_RenderFillRectF");
    return f(renderer, rect);
}

int SDLCALL SDL_RenderFlush(SDL_Renderer* renderer) {
    static const auto f = Resolved<decltype(&::SDL_RenderFlush)>(kSdl, "SDL_RenderFlush");
    return f(renderer);
}

// Three indices make a triangle. With null indices the vertices are taken in order, three at a
// time.
int SDLCALL SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                               int num_vertices, const int* indices, int num_indices) {
    static const auto f = Resolved<decltype(&::SDL_RenderGeometry)>(kSdl, "SDL_RenderGeometry");
    return f(renderer, texture, vertices, num_vertices, indices, num_indices);
}

// The back buffer's content is undefined after this, so the next frame has to draw everything
// again.
void SDLCALL SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto f = Resolved<decltype(&::SDL_RenderPresent)>(kSdl, "SDL_RenderPresent");
    f(renderer);
}

// Reads the current render target, so a screenshot has to be taken before SDL_RenderPresent.
// `pitch` is the length of a row in bytes, not pixels.
int SDLCALL SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                                 int pitch) {
    static const auto f = Resolved<decltype(&::SDL_RenderReadPixels)>(kSdl, "SDL_RenderReadPixels");
    return f(renderer, rect, format, pixels, pitch);
}

// A null rect turns clipping off.
int SDLCALL SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto f = Resolved<decltype(&::SDL_RenderSetClipRect)>(kSdl, "SDL_RenderSetClipRect");
    return f(renderer, rect);
}

SDL_bool SDLCALL SDL_SetHint(const char* name, const char* value) {
    static const auto f = Resolved<decltype(&::SDL_SetHint)>(kSdl, "SDL_SetHint");
    return f(name, value);
}

int SDLCALL SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    static const auto f =
        Resolved<decltype(&::SDL_SetRenderDrawBlendMode)>(kSdl, "SDL_SetRenderDrawBlendMode");
    return f(renderer, blendMode);
}

int SDLCALL SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    static const auto f = Resolved<decltype(&::SDL_SetRenderDrawColor)>(kSdl, "SDL_SetRenderDrawColor");
    return f(renderer, r, g, b, a);
}

// The value stays on the texture for later copies, so a shared texture keeps the last user's alpha
// until it is set again.
int SDLCALL SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    static const auto f = Resolved<decltype(&::SDL_SetTextureAlphaMod)>(kSdl, "SDL_SetTextureAlphaMod");
    return f(texture, alpha);
}

int SDLCALL SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    static const auto f = Resolved<decltype(&::SDL_SetTextureBlendMode)>(kSdl, "SDL_SetTextureBlendMode");
    return f(texture, blendMode);
}

int SDLCALL SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    static const auto f = Resolved<decltype(&::SDL_SetTextureColorMod)>(kSdl, "SDL_SetTextureColorMod");
    return f(texture, r, g, b);
}

int SDLCALL SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode scaleMode) {
    static const auto f = Resolved<decltype(&::SDL_SetTextureScaleMode)>(kSdl, "SDL_SetTextureScaleMode");
    return f(texture, scaleMode);
}

void SDLCALL SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
    static const auto f = Resolved<decltype(&::SDL_SetWindowMinimumSize)>(kSdl, "SDL_SetWindowMinimumSize");
    f(window, min_w, min_h);
}

void SDLCALL SDL_UnlockSurface(SDL_Surface* surface) {
    static const auto f = Resolved<decltype(&::SDL_UnlockSurface)>(kSdl, "SDL_UnlockSurface");
    f(surface);
}

// A null rect replaces the whole texture; `pitch` is the byte length of a source row.
int SDLCALL SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static const auto f = Resolved<decltype(&::SDL_UpdateTexture)>(kSdl, "SDL_UpdateTexture");
    return f(texture, rect, pixels, pitch);
}

// Returns 0 when the timeout, in milliseconds, passes without an event.
int SDLCALL SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    static const auto f = Resolved<decltype(&::SDL_WaitEventTimeout)>(kSdl, "SDL_WaitEventTimeout");
    return f(event, timeout);
}

// Even this question loads SDL2 when it is the first call. With flags 0 it returns the mask of all
// initialised subsystems.
Uint32 SDLCALL SDL_WasInit(Uint32 flags) {
    static const auto f = Resolved<decltype(&::SDL_WasInit)>(kSdl, "SDL_WasInit");
    return f(flags);
}

// Memory that SDL allocated has to come back through this function, because SDL may use another
// allocator than the program's free.
void SDLCALL SDL_free(void* mem) {
    static const auto f = Resolved<decltype(&::SDL_free)>(kSdl, "SDL_free");
    f(mem);
}

// Fonts have to be closed before the last TTF_Quit, which shuts down the font engine they rely on.
void SDLCALL TTF_CloseFont(TTF_Font* font) {
    static const auto f = Resolved<decltype(&::TTF_CloseFont)>(kTtf, "TTF_CloseFont");
    f(font);
}

int SDLCALL TTF_FontLineSkip(const TTF_Font* font) {
    static const auto f = Resolved<decltype(&::TTF_FontLineSkip)>(kTtf, "TTF_FontLineSkip");
    return f(font);
}

int SDLCALL TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch) {
    static const auto f = Resolved<decltype(&::TTF_GlyphIsProvided32)>(kTtf, "TTF_GlyphIsProvided32");
    return f(font, ch);
}

// SDL2_ttf counts its initialisations, so each success is matched by one TTF_Quit.
int SDLCALL TTF_Init(void) {
    static const auto f = Resolved<decltype(&::TTF_Init)>(kTtf, "TTF_Init");
    return f();
}

TTF_Font* SDLCALL TTF_OpenFont(const char* file, int ptsize) {
    static const auto f = Resolved<decltype(&::TTF_OpenFont)>(kTtf, "TTF_OpenFont");
    return f(file, ptsize);
}

void SDLCALL TTF_Quit(void) {
    static const auto f = Resolved<decltype(&::TTF_Quit)>(kTtf, "TTF_Quit");
    f();
}

// Makes a new surface that the caller frees, or null on failure.
SDL_Surface* SDLCALL TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    static const auto f = Resolved<decltype(&::TTF_RenderUTF8_Blended)>(kTtf, "TTF_RenderUTF8_Blended");
    return f(font, text, fg);
}

// Changes the open font in place, so sizes measured with it before no longer hold.
int SDLCALL TTF_SetFontSize(TTF_Font* font, int ptsize) {
    static const auto f = Resolved<decltype(&::TTF_SetFontSize)>(kTtf, "TTF_SetFontSize");
    return f(font, ptsize);
}

void SDLCALL TTF_SetFontStyle(TTF_Font* font, int style) {
    static const auto f = Resolved<decltype(&::TTF_SetFontStyle)>(kTtf, "TTF_SetFontStyle");
    f(font, style);
}

// Measures without drawing, with the font's present size and style; returns 0 on success.
int SDLCALL TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) {
    static const auto f = Resolved<decltype(&::TTF_SizeUTF8)>(kTtf, "TTF_SizeUTF8");
    return f(font, text, w, h);
}

} // extern "C"
