#pragma once
// What a frame draws, as plain commands, so that the widgets and sprite components know nothing of
// SDL. Components that draw implement `Drawable`; the renderer (engine/render) collects the
// commands of every active Drawable each frame and turns them into pixels: in a window, or onto an
// offscreen surface for a headless screenshot.
//
// Two spaces: World (world units, seen through the main camera) and Canvas (the 720 x 1280
// reference canvas, origin top-left, y down). World commands are sorted by (sortingLayer, order,
// submission order); canvas commands draw in submission order (hierarchy order: later siblings on
// top) after every world command. A command with an active `clip` paints only inside that rectangle
// (a scroll view's viewport): what lies partly outside is cut at its edge.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

// A sprite of the atlas (resources/sprites.json), by name. Empty means none.
struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

enum class DrawSpace : uint8_t { World, Canvas };
enum class FillMethod : uint8_t { None, Horizontal, Radial360 };
enum class TextAlign : uint8_t { Left, Center, Right };

// An axis-aligned rectangle, in the command's own space and units, outside which the command paints
// nothing. Inactive: no clipping beyond the canvas.
struct DrawClip {
    bool active = false;
    Vec2 center;
    Vec2 size;
    bool operator==(const DrawClip&) const = default;
};

struct DrawSpriteCmd {
    std::string sprite; // atlas name; empty draws a plain rectangle of `color`
    Vec2 center;        // world units or canvas units
    Vec2 size;
    float rotationDeg = 0;
    Color color;
    bool flipX = false, flipY = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    int sortingLayer = 0, order = 0;
    DrawClip clip;
};

struct DrawTextCmd {
    std::string text; // may hold the rich-text subset <color=#rrggbb>…</color> and <b>…</b>
    Vec2 center;      // of the text box
    Vec2 size;        // the box; text wraps within its width, between words only
    float fontSize = 32;
    // > 0: the text shrinks (not below this size, in fontSize's units) until it fits the box in
    // width and height; 0: drawn at fontSize whatever the box.
    float minFontSize = 0;
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    int sortingLayer = 0, order = 0;
    DrawClip clip;
};

class DrawList {
public:
    void Sprite(DrawSpace space, DrawSpriteCmd cmd) {
        (space == DrawSpace::World ? m_worldSprites : m_canvas)
            .push_back({std::move(cmd), {}, false, m_seq++});
    }
    void Text(DrawSpace space, DrawTextCmd cmd) {
        (space == DrawSpace::World ? m_worldSprites : m_canvas)
            .push_back({{}, std::move(cmd), true, m_seq++});
    }
    struct Item {
        DrawSpriteCmd sprite;
        DrawTextCmd text;
        bool isText;
        uint64_t seq;
    };
    const std::vector<Item>& World() const { return m_worldSprites; }
    const std::vector<Item>& Canvas() const { return m_canvas; }
    void Clear() {
        m_worldSprites.clear();
        m_canvas.clear();
        m_seq = 0;
    }

private:
    std::vector<Item> m_worldSprites;
    std::vector<Item> m_canvas;
    uint64_t m_seq = 0;
};

// Mixin for components that draw. Draw is called once per rendered frame for active, enabled
// components, in depth-first scene order.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawList& out) = 0;
};

} // namespace engine
