/*
 * Scans label text from left to right, with MatchTag alone deciding what counts as a tag, so Parse
 * and Strip agree. Parse keeps a stack of open colours and a bold depth, and ends the collected
 * text at each tag. Strip makes the same scan but only skips the tags. A '<' that starts no tag is
 * copied like any other character, and the scan goes on behind it.
 */
#include "engine/ui/RichText.hpp"

#include "engine/core/ColorText.hpp"

namespace engine {

namespace {

enum class TagKind { OpenColor, CloseColor, OpenBold, CloseBold };

struct Tag {
    TagKind kind;
    // Length of the whole tag with its brackets, which is how far the scans jump.
    size_t length;
    Color color;
};

// The tag of the subset starting at text[0] ('<'), if any.
std::optional<Tag> MatchTag(std::string_view text) {
    auto starts = [&](std::string_view p) { return text.substr(0, p.size()) == p; };
    if (starts("<b>")) return Tag{TagKind::OpenBold, 3, {}};
    if (starts("</b>")) return Tag{TagKind::CloseBold, 4, {}};
    if (starts("</color>")) return Tag{TagKind::CloseColor, 8, {}};
    if (starts("<color=")) {
        // For the quoted value "#ff0000" the '>' is found at index 16, so the value is the 9
        // characters from index 7 and the tag length is 17.
        size_t end = text.find('>', 7);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view value = text.substr(7, end - 7);
        // The size check keeps a lone quote mark from serving as both the opening and the closing
        // one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // A value that does not parse as a colour falls through to nullopt, so the whole tag stays
        // visible as text.
        if (auto c = ParseColorText(value)) return Tag{TagKind::OpenColor, end + 1, *c};
    }
    return std::nullopt;
}

} // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text) {
    std::vector<RichTextRun> runs;
    std::vector<Color> colors; // open colour tags, innermost last
    int boldDepth = 0;
    std::string current;
    // Has to run before a tag changes the style, because it reads the style that the collected
    // text was written under. If the tags in between left the style as it was, the text joins the
    // previous run, which keeps neighbouring runs different.
    auto flush = [&] {
        if (current.empty()) return;
        std::optional<Color> color;
        if (!colors.empty()) color = colors.back();
        bool bold = boldDepth > 0;
        if (!runs.empty() && runs.back().color == color && runs.back().bold == bold)
            runs.back().text += current;
        else
            runs.push_back({current, color, bold});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (auto tag = MatchTag(text.substr(i))) {
                flush();
                switch (tag->kind) {
                case TagKind::OpenColor:
                    colors.push_back(tag->color);
                    break;
                case TagKind::CloseColor:
                    // A closing tag with nothing open changes no state; the same guard on the bold
                    // depth keeps it from going negative and swallowing a later opening tag.
                    if (!colors.empty()) colors.pop_back();
                    break;
                case TagKind::OpenBold:
                    ++boldDepth;
                    break;
                case TagKind::CloseBold:
                    if (boldDepth > 0) --boldDepth;
                    break;
                }
                i += tag->length;
                continue;
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (auto tag = MatchTag(text.substr(i))) {
                i += tag->length;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace engine
