#pragma once
// The rich-text subset that labels understand: `<color=#rrggbb>…</color>` (also `#rrggbbaa`, and
// the value in quotes) and `<b>…</b>`, nestable; the same rules as the renderer's. Anything else that looks
// like a tag is ordinary text. A closing tag without its opening tag, or an opening tag never closed, is
// still a tag: it is dropped from the plain text and changes the style from where it stands (a never-closed
// tag runs to the end of the text).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct RichTextRun {
    std::string text;
    std::optional<Color> color; // none: the label's own colour
    bool bold = false;          // in addition to the label's own bold flag
};

namespace RichText {
// Splits `text` into styled runs (adjacent runs differ in style; empty runs are left out).
std::vector<RichTextRun> Parse(std::string_view text);
// The text a reader sees: `text` with the tags of the subset removed.
std::string Strip(std::string_view text);
} // namespace RichText

} // namespace engine
