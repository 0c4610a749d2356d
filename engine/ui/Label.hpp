#pragma once
// A line or block of text in its rectangle; the renderer wraps it within the rectangle's width
// between words only (never inside a word, so "100084" stays whole), aligns it horizontally and
// centres it vertically. When the text does not fit the rectangle at `fontSize` (a word wider than
// the rectangle, or more lines than its height holds) it is drawn smaller, down to `minFontSize`
// (the floor); a text that does not fit even at the floor overflows, which the layout check of the
// panels reports. A `minFontSize` of 0 turns the shrinking off. With `richText` the text may carry the subset
// of RichText.hpp (colour and bold); PlainText() is what a reader sees. Like every Graphic a label
// catches the pointer unless `raycastTarget` is turned off (do that for text over the game world
// that should not count as a control).
#include <array>
#include <string>

#include "engine/core/DrawList.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

template <> struct EnumNames<TextAlign> { static constexpr std::array names{"Left", "Center", "Right"}; };

class Label : public Graphic {
public:
    ENGINE_COMPONENT(Label, Graphic)

    std::string text;
    static constexpr float kDefaultMinFontSize = 20;

    float fontSize = 32; // canvas units (scaled with the rectangle)
    // The smallest size the text shrinks to (canvas units, scaled as fontSize); at least 0. A floor
    // above fontSize means no shrinking.
    float minFontSize = kDefaultMinFontSize;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool richText = true;

    // `text` without the rich-text tags (unchanged when `richText` is off).
    std::string PlainText() const;

    void Inspect(Inspector& in) override;

protected:
    void Submit(DrawList& out, const DrawContext& ctx) override;
};

} // namespace engine
