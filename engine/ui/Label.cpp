/*
 * Turns a Label's text and font settings into one text command, scaling font sizes from local
 * units to the draw units that Graphic used for the rectangle.
 */
#include "engine/ui/Label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/InspectAction.hpp"
#include "engine/ui/RichText.hpp"

namespace engine {

std::string Label::PlainText() const {
    return richText ? RichText::Strip(text) : text;
}

void Label::Submit(DrawList& out, const DrawContext& ctx) {
    if (text.empty()) return;
    DrawTextCmd cmd;
    cmd.text = text;
    cmd.center = ctx.center;
    cmd.size = ctx.size;
    // Only the vertical scale counts, and fabs keeps the size positive on a flipped label. A font
    // size of 30 at scale 2 and 0.01 world units per canvas unit gives 0.6.
    const float k = std::fabs(ctx.scale.y) * ctx.unitsPerCanvasUnit.y;
    cmd.fontSize = fontSize * k;
    // Capped at fontSize, so a minimum of 40 on a size 30 label becomes 30; zero or less is passed
    // on as 0.
    cmd.minFontSize = minFontSize > 0 ? std::min(minFontSize, fontSize) * k : 0;
    cmd.color = ctx.color;
    cmd.align = alignment;
    cmd.bold = bold;
    cmd.sortingLayer = ctx.sortingLayer;
    cmd.order = ctx.order;
    cmd.clip = ctx.clip;
    out.Text(ctx.space, std::move(cmd));
}

void Label::Inspect(Inspector& in) {
    Graphic::Inspect(in);
    Publish(in, "text", text);
    Publish(in, "fontSize", fontSize);
    Publish(in, "minFontSize", minFontSize);
    Publish(in, "alignment", alignment);
    Publish(in, "bold", bold);
    Publish(in, "richText", richText);
    PublishComputed(in, "plainText", [this] { return PlainText(); });
}

} // namespace engine
