#include "engine/render/RichText.hpp"

#include "engine/ui/RichText.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

namespace engine {

namespace {
size_t Utf8Next(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// The code point starting at s[i] (malformed bytes read as themselves).
char32_t Utf8At(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) & 0x3F : 0; };
    if (b < 0x80) return b;
    if ((b & 0xE0) == 0xC0) return char32_t(b & 0x1F) << 6 | cont(1);
    if ((b & 0xF0) == 0xE0) return char32_t(b & 0x0F) << 12 | char32_t(cont(1)) << 6 | cont(2);
    if ((b & 0xF8) == 0xF0)
        return char32_t(b & 0x07) << 18 | char32_t(cont(1)) << 12 | char32_t(cont(2)) << 6 | cont(3);
    return b;
}

// Scripts written without spaces between words (Chinese, Japanese) may break between any two of
// their characters; each such character is a word of its own. Korean separates words by spaces.
bool IsUnspacedScript(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that never begin a line in those scripts (closing punctuation and brackets, small
// kana, the prolonged sound and iteration marks, and ASCII closers written after them): they stay
// with the character before them, so "来！" wraps as a whole instead of leaving "！" on its own.
bool NeverStartsALine(char32_t c) {
    static constexpr std::u32string_view kClosers = U"！？。、，．：；）］｝」』】〕〉》・ー…‥々ゝゞヽヾ〜"
                                                    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
                                                    U"!?.,:;)]}%";
    return kClosers.find(c) != std::u32string_view::npos;
}
} // namespace

// Parsing belongs to the UI toolkit (labels strip the same tags); this turns its runs into
// concrete styles over the label's own colour and weight.
std::vector<TextRun> ParseRichText(std::string_view text, TextStyle base) {
    std::vector<TextRun> runs;
    for (const RichTextRun& r : RichText::Parse(text)) {
        TextStyle style{base.color, base.bold || r.bold};
        if (r.color) {
            style.color = *r.color;
            style.color.a *= base.color.a;
        }
        if (!runs.empty() && runs.back().style == style)
            runs.back().text += r.text;
        else
            runs.push_back({r.text, style});
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    return RichText::Strip(text);
}

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float maxWidth, TextAlign align,
                                 const TextMeasure& measure) {
    struct Piece {
        std::string text;
        TextStyle style;
    };
    std::vector<TextLine> lines(1);
    float cursor = 0;          // x where the next piece goes on the current line
    std::vector<Piece> spaces; // spaces waiting for the next word
    std::vector<Piece> word;   // fragments of the word being collected
    bool wrappedLine = false;  // the current line began with an automatic wrap

    auto put = [&](const std::string& text, const TextStyle& st, float w, bool isSpace) {
        TextLine& line = lines.back();
        if (!line.pieces.empty() && line.pieces.back().style == st &&
            line.pieces.back().x + line.pieces.back().width == cursor) {
            line.pieces.back().text += text;
            line.pieces.back().width += w;
        } else {
            line.pieces.push_back({text, st, cursor, w});
        }
        cursor += w;
        if (!isSpace) line.width = cursor;
    };
    auto newLine = [&](bool wrapped) {
        lines.emplace_back();
        cursor = 0;
        wrappedLine = wrapped;
    };
    auto flushWord = [&] {
        float spaceWidth = 0;
        for (auto& s : spaces)
            spaceWidth += measure(s.text, s.style.bold);
        float wordWidth = 0;
        for (auto& f : word)
            wordWidth += measure(f.text, f.style.bold);
        bool lineEmpty = lines.back().pieces.empty();
        if (!word.empty() && maxWidth > 0 && !lineEmpty && cursor + spaceWidth + wordWidth > maxWidth) {
            newLine(true);
            spaces.clear();
            spaceWidth = 0;
        }
        if (!(wrappedLine && lines.back().pieces.empty()))
            for (auto& s : spaces)
                put(s.text, s.style, measure(s.text, s.style.bold), true);
        spaces.clear();
        if (word.empty()) return;
        // A word wider than the box on its own stays whole on its line: words are never broken
        // (a label shrinks its text instead, see TextFitter).
        for (auto& f : word)
            put(f.text, f.style, measure(f.text, f.style.bold), false);
        word.clear();
    };

    for (const TextRun& run : runs) {
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n') {
                flushWord();
                spaces.clear();
                newLine(false);
                ++i;
            } else if (c == ' ' || c == '\t') {
                if (!word.empty()) flushWord();
                if (!spaces.empty() && spaces.back().style == run.style)
                    spaces.back().text += ' ';
                else
                    spaces.push_back({" ", run.style});
                ++i;
            } else if (IsUnspacedScript(Utf8At(t, i))) {
                if (!word.empty()) flushWord();
                size_t end = Utf8Next(t, i);
                while (end < t.size() && NeverStartsALine(Utf8At(t, end)))
                    end = Utf8Next(t, end);
                word.push_back({t.substr(i, end - i), run.style});
                flushWord();
                i = end;
            } else {
                size_t end = i;
                while (end < t.size() && t[end] != '\n' && t[end] != ' ' && t[end] != '\t' &&
                       !IsUnspacedScript(Utf8At(t, end)))
                    end = Utf8Next(t, end);
                if (!word.empty() && word.back().style == run.style)
                    word.back().text += t.substr(i, end - i);
                else
                    word.push_back({t.substr(i, end - i), run.style});
                i = end;
            }
        }
    }
    flushWord();

    float boxWidth = maxWidth;
    if (boxWidth <= 0)
        for (auto& l : lines)
            boxWidth = std::max(boxWidth, l.width);
    for (auto& l : lines) {
        float shift = align == TextAlign::Left     ? 0
                      : align == TextAlign::Center ? (boxWidth - l.width) / 2
                                                   : boxWidth - l.width;
        for (auto& p : l.pieces)
            p.x += shift;
    }
    return lines;
}

} // namespace engine
