#pragma once
// The fonts the renderer and the sprite atlas draw with, opened once per context: DejaVu Sans
// (regular and bold) for text, WenQuanYi Micro Hei for text DejaVu has no glyphs for (Chinese,
// Japanese, Korean), Noto Color Emoji for emoji sprites (a bitmap font with one strike,
// opened at that strike's size; callers scale the glyph images). Internal to engine/render.
//
// SDL_ttf keeps one FreeType library for the whole process, so opening and closing fonts is
// serialised by a process-wide lock; a font object itself is only used by its own context.
#include <SDL2/SDL_ttf.h>

#include <string>
#include <string_view>

namespace engine {

class FontLibrary {
public:
    static constexpr int kEmojiStrike = 109;

    // The fonts of the running context.
    static FontLibrary& Current();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The text face at `pixelSize` (the one font object is re-sized); nullptr when the font file is
    // missing (logged once).
    TTF_Font* Text(bool bold, int pixelSize);
    TTF_Font* Emoji();
    // The face for scripts DejaVu lacks, at `pixelSize`; bold is synthesised. nullptr when the font
    // file is missing (logged once).
    TTF_Font* Fallback(bool bold, int pixelSize);
    // Whether `utf8` holds a character that `primary` has no glyph for but the fallback face has.
    bool NeedsFallback(TTF_Font* primary, std::string_view utf8);

private:
    TTF_Font* Open(const char* const* candidates, int size, const char* what, bool& failed);
    bool m_ttf = false;
    TTF_Font* m_regular = nullptr;
    TTF_Font* m_bold = nullptr;
    TTF_Font* m_emoji = nullptr;
    TTF_Font* m_fallback = nullptr;
    bool m_regularFailed = false, m_boldFailed = false, m_emojiFailed = false, m_fallbackFailed = false;
    int m_fallbackSize = 0;
    int m_regularSize = 0, m_boldSize = 0;
};

} // namespace engine
