#pragma once
// A line or block of text in its rectangle; the renderer wraps it within the rectangle's width,
// aligns it horizontally and centres it vertically. With `richText` the text may carry the subset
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
    float fontSize = 32; // canvas units (scaled with the rectangle)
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
