#include "engine/render/TextFitter.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.hpp"

namespace engine {

std::vector<std::string> FittedText::LineTexts() const {
    std::vector<std::string> out;
    for (const TextLine& l : lines) {
        std::string s;
        for (const PlacedText& p : l.pieces)
            s += p.text;
        out.push_back(std::move(s));
    }
    return out;
}

bool TextFitter::NeedsFallback(const std::string& text) {
    FontLibrary& fonts = FontLibrary::Current();
    return fonts.NeedsFallback(fonts.Text(false, 32), text);
}

TTF_Font* TextFitter::Face(bool fallback, bool bold, int px) {
    FontLibrary& fonts = FontLibrary::Current();
    // A text with characters DejaVu has no glyphs for (Chinese, Japanese, Korean) is drawn whole in
    // the fallback face, so that its lines keep one baseline and one look.
    if (fallback)
        if (TTF_Font* f = fonts.Fallback(bold, px)) return f;
    // Without the bold face, bold runs fall back to the regular one (and the other way round).
    TTF_Font* f = fonts.Text(bold, px);
    return f ? f : fonts.Text(!bold, px);
}

int TextFitter::PixelSize(float fontSize, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 1, 512);
}

FittedText TextFitter::Fit(const DrawTextCmd& c, float boxW, float boxH, int pixelSize, int minPixelSize) {
    const std::vector<TextRun> runs = ParseRichText(c.text, {c.color, c.bold});
    const int floor = minPixelSize > 0 ? std::min(minPixelSize, pixelSize) : pixelSize;
    FittedText out;
    if (!FontLibrary::Current().Text(false, pixelSize)) return out;
    const bool fallback = NeedsFallback(c.text);
    for (int px = pixelSize; px >= floor; --px) {
        FittedText f;
        f.pixelSize = px;
        f.fallbackFace = fallback;
        // The faces are looked up at each use: one font object may serve both weights.
        auto measure = [&](std::string_view s, bool b) -> float {
            int w = 0, h = 0;
            std::string str(s);
            TTF_SizeUTF8(Face(fallback, b, px), str.c_str(), &w, &h);
            return static_cast<float>(w);
        };
        f.lines = LayoutText(runs, boxW, c.align, measure);
        f.lineSkip =
            std::max(TTF_FontLineSkip(Face(fallback, false, px)), TTF_FontLineSkip(Face(fallback, true, px)));
        for (const TextLine& l : f.lines)
            f.width = std::max(f.width, l.width);
        f.height = static_cast<float>(f.lines.size()) * f.lineSkip;
        // Half a pixel of slack: sizes are rounded from canvas units.
        f.fits = (boxW <= 0 || f.width <= boxW + 0.5f) && (boxH <= 0 || f.height <= boxH + 0.5f);
        out = std::move(f);
        if (out.fits) break;
    }
    return out;
}

FittedText TextFitter::FitCanvas(const DrawTextCmd& c, float k) {
    const int px = PixelSize(c.fontSize, k);
    const int minPx = c.minFontSize > 0 ? PixelSize(c.minFontSize, k) : 0;
    const float boxW = static_cast<float>(std::lround(std::max(0.0f, c.size.x * k)));
    const float boxH = static_cast<float>(std::lround(std::max(0.0f, c.size.y * k)));
    return Fit(c, boxW, boxH, px, minPx);
}

} // namespace engine
