#pragma once
// Fits a label's text to its box with the real fonts: lays the text out (LayoutText: wrapped between
// words only) at the requested em size and, when the command allows shrinking (minFontSize > 0),
// steps the size down one pixel at a time until every line is as wide as the box at most and the
// lines are as tall as the box at most, or the floor is reached. The renderer draws what this returns,
// so a check that calls it sees exactly what a player sees at that output size.
//
// Sizes are output pixels. A box width of 0 means no wrapping and no width limit; a box height of 0
// no height limit.
#include <string>
#include <vector>

#include "engine/core/DrawList.hpp"
#include "engine/render/RichText.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FittedText {
    int pixelSize = 0;           // the em size the text is laid out at
    int lineSkip = 0;            // pixels from one line's top to the next
    std::vector<TextLine> lines; // within the box's width (x from the box's left edge)
    float width = 0;             // the widest line, trailing spaces excluded
    float height = 0;            // lines x lineSkip
    bool fits = true;            // within the box at pixelSize (false: still too large at the floor)
    bool fallbackFace = false;   // drawn in the face for scripts DejaVu lacks
    // The laid-out lines as plain text, one string per line (for checks and messages).
    std::vector<std::string> LineTexts() const;
};

class TextFitter {
public:
    // `cmd`'s text (its rich-text runs over its colour and weight) in a box of `boxW` x `boxH` pixels
    // at em size `pixelSize`, shrunk no lower than `minPixelSize` (<= 0 or >= pixelSize: no shrink).
    // Needs the running context's fonts; without a text font it returns an empty layout that fits.
    static FittedText Fit(const DrawTextCmd& cmd, float boxW, float boxH, int pixelSize, int minPixelSize);
    // A canvas command drawn in an output where one canvas unit is `pixelsPerUnit` pixels, rounded as
    // the renderer rounds.
    static FittedText FitCanvas(const DrawTextCmd& cmd, float pixelsPerUnit);
    // Whether `text` is drawn in the face for scripts DejaVu lacks.
    static bool NeedsFallback(const std::string& text);
    // The face a text is drawn in at `pixelSize` (bold or regular; `fallback` from NeedsFallback),
    // nullptr without fonts. One font object may serve both weights: use it before the next call.
    static TTF_Font* Face(bool fallback, bool bold, int pixelSize);
    // Pixel sizes of a command for an output scale, as the renderer computes them.
    static int PixelSize(float fontSize, float pixelsPerUnit);
};

} // namespace engine
