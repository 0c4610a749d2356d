#include "engine/render/FontLibrary.hpp"

#include <filesystem>
#include <mutex>

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
std::mutex& TtfLock() {
    static std::mutex m;
    return m;
}

const char* const kRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                "/usr/share/fonts/dejavu/DejaVuSans.ttf", nullptr};
const char* const kBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", nullptr};
const char* const kEmoji[] = {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                              "/usr/share/fonts/noto/NotoColorEmoji.ttf",
                              "/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf", nullptr};
} // namespace

FontLibrary& FontLibrary::Current() {
    return ContextLocal<FontLibrary>();
}

FontLibrary::FontLibrary() {
    std::lock_guard lock(TtfLock());
    m_ttf = TTF_Init() == 0;
    if (!m_ttf) Log::Error("SDL_ttf cannot start: {}; no text or emoji will be drawn", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    std::lock_guard lock(TtfLock());
    for (TTF_Font* f : {m_regular, m_bold, m_emoji})
        if (f) TTF_CloseFont(f);
    if (m_ttf) TTF_Quit();
}

TTF_Font* FontLibrary::Open(const char* const* candidates, int size, const char* what, bool& failed) {
    if (failed || !m_ttf) return nullptr;
    std::string tried;
    for (const char* const* p = candidates; *p; ++p) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*p, ec)) {
            tried += tried.empty() ? *p : std::string(", ") + *p;
            continue;
        }
        std::lock_guard lock(TtfLock());
        if (TTF_Font* f = TTF_OpenFont(*p, size)) return f;
        Log::Error("Font {} cannot be opened from {}: {}", what, *p, TTF_GetError());
        failed = true;
        return nullptr;
    }
    Log::Error("Font {} not found (tried {}); install fonts-dejavu-core and fonts-noto-color-emoji", what,
               tried);
    failed = true;
    return nullptr;
}

TTF_Font* FontLibrary::Text(bool bold, int pixelSize) {
    TTF_Font*& font = bold ? m_bold : m_regular;
    int& current = bold ? m_boldSize : m_regularSize;
    if (!font) {
        font = Open(bold ? kBold : kRegular, pixelSize, bold ? "DejaVu Sans Bold" : "DejaVu Sans",
                    bold ? m_boldFailed : m_regularFailed);
        if (!font) return nullptr;
        current = pixelSize;
    }
    if (current != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) current = pixelSize;
    return font;
}

TTF_Font* FontLibrary::Emoji() {
    if (!m_emoji) m_emoji = Open(kEmoji, kEmojiStrike, "Noto Color Emoji", m_emojiFailed);
    return m_emoji;
}

} // namespace engine
