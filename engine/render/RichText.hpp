#pragma once
// The rich-text subset of labels and its line layout, free of any font library so that both can
// be tested with a stand-in measure.
//
// Markup: <color=#rrggbb>…</color> (also #rrggbbaa and the value in quotes) and <b>…</b>; they
// nest. Anything else between angle brackets is ordinary text. An unclosed tag runs to the end.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DrawList.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct TextStyle {
    Color color;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
};

// Splits `text` into runs of one style; `base` is the style outside any tag.
std::vector<TextRun> ParseRichText(std::string_view text, TextStyle base);
// The text without its tags.
std::string StripRichText(std::string_view text);

struct PlacedText {
    std::string text;
    TextStyle style;
    float x = 0; // from the left edge of the layout box
    float width = 0;
};
struct TextLine {
    std::vector<PlacedText> pieces;
    float width = 0; // without trailing spaces
};

// Width of `text` drawn in the bold or regular face, in the units of the layout.
using TextMeasure = std::function<float(std::string_view text, bool bold)>;

// Breaks runs into lines no wider than `maxWidth` (<= 0: no wrapping) at spaces, and between two
// characters of the scripts written without spaces (Chinese, Japanese); never inside a word: a word
// wider than the box alone makes a line of its own that is wider than the box. "\n" always breaks. Spaces at
// which a line was wrapped are dropped. Each line is then placed by `align` within `maxWidth` (or within the
// widest line when there is no wrapping width).
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float maxWidth, TextAlign align,
                                 const TextMeasure& measure);

} // namespace engine
