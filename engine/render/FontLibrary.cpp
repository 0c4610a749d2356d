#include "engine/render/FontLibrary.hpp"

#include <cstdint>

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
const char* const kFallback[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                 "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
                                 "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc", nullptr};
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
    for (TTF_Font* f : {m_regular, m_bold, m_emoji, m_fallback})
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

TTF_Font* FontLibrary::Fallback(bool bold, int pixelSize) {
    if (!m_fallback) {
        if (m_fallbackFailed) return nullptr;
        m_fallback = Open(kFallback, pixelSize, "WenQuanYi Micro Hei", m_fallbackFailed);
        if (!m_fallback) return nullptr;
        m_fallbackSize = pixelSize;
    }
    if (m_fallbackSize != pixelSize && TTF_SetFontSize(m_fallback, pixelSize) == 0)
        m_fallbackSize = pixelSize;
    TTF_SetFontStyle(m_fallback, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return m_fallback;
}

bool FontLibrary::NeedsFallback(TTF_Font* primary, std::string_view s) {
    if (!primary) return false;
    bool missing = false;
    for (size_t i = 0; i < s.size() && !missing;) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) { // ASCII: every face has it
            ++i;
            continue;
        }
        int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        missing = !TTF_GlyphIsProvided32(primary, cp);
    }
    if (!missing) return false;
    TTF_Font* f = Fallback(false, 16);
    return f != nullptr;
}

TTF_Font* FontLibrary::Emoji() {
    if (!m_emoji) m_emoji = Open(kEmoji, kEmojiStrike, "Noto Color Emoji", m_emojiFailed);
    return m_emoji;
}

} // namespace engine
