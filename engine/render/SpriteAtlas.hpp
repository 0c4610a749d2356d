#pragma once
// The sprite atlas: every sprite name the game draws, described in `resources/sprites.json` and
// rasterised into RGBA images (on first use of each sprite, or all at once with LoadAll).
//
// File format:
//   { "sprites": {
//       "ghost0":  {"emoji": "👻"},
//       "bed_empty": {"emoji": "🛏", "color": "#ffffff80"},
//       "floor":   {"shape": "rect", "color": "#3a3f55", "size": [64, 64],
//                   "border": {"color": "#2f3346", "width": 2}},
//       "button":  {"shape": "rounded", "color": "#4c8bf5", "size": [96, 96], "radius": 24} } }
//
// - "emoji": one colour emoji (a character, or a sequence the font shapes into one glyph) of Noto
//   Color Emoji. "color" tints it (multiplies; default white), "scale" (0..1, default 1) shrinks it
//   inside its square image. The image is square, the glyph centred.
// - "shape": "rect", "rounded", "circle" (an ellipse in a non-square image), "ring" or "triangle",
//   filled with "color" (default white) in an image of "size" [w, h] pixels (default 64 x 64, at
//   most 1024). "radius" is the corner radius of "rounded" (default a quarter of the shorter side),
//   "thickness" the ring's width (default a fifth of the shorter side), "direction" where the
//   triangle points ("up", "down", "left", "right"; default "up"), "border" an outline drawn inside
//   the edge of rect, rounded and circle.
// - "slice": border in image pixels kept unstretched when the sprite is drawn at another aspect
//   ratio (nine-slice); defaults to the corner radius of "rounded" and the border of "rect".
// Colours are "#rrggbb" or "#rrggbbaa". An entry with an error is reported (file, entry, field,
// reason) and left out; the other entries still load. Unknown fields are warned about.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

enum class SpriteShape : uint8_t { Rect, Rounded, Circle, Ring, Triangle };
enum class SpriteDirection : uint8_t { Up, Down, Left, Right };

struct SpriteDef {
    std::string name;
    bool isEmoji = false;
    std::string emoji;
    float emojiScale = 1;
    SpriteShape shape = SpriteShape::Rect;
    SpriteDirection direction = SpriteDirection::Up;
    Color color = Color::White();
    int width = 64, height = 64;
    float radius = -1;    // < 0: the default
    float thickness = -1; // < 0: the default
    Color borderColor = Color::Clear();
    float borderWidth = 0;
    int slice = -1; // < 0: the default
};

struct SpriteDefs {
    std::vector<SpriteDef> sprites;    // in file order
    std::vector<std::string> errors;   // each names the file, the entry and the field
    std::vector<std::string> warnings; // unknown fields
};

// Parses the text of a sprites file; `fileName` appears in every message.
SpriteDefs ParseSpriteDefs(std::string_view text, const std::string& fileName);

// A rasterised sprite: straight-alpha RGBA rows with no padding, and smaller copies (each half
// the previous, box-filtered) for drawing it small without shimmering.
struct SpriteImage {
    struct Level {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    std::vector<Level> levels; // levels[0] is the full size
    int slice = 0;             // nine-slice border in pixels of levels[0]; 0: none
    int width() const { return levels.empty() ? 0 : levels[0].width; }
    int height() const { return levels.empty() ? 0 : levels[0].height; }
};

// Rasterises one definition; nullptr with `error` set when it cannot be drawn (an emoji the font
// does not have, or no emoji font).
std::unique_ptr<SpriteImage> RasteriseSprite(const SpriteDef& def, std::string* error = nullptr);

class SpriteAtlas {
public:
    // The atlas of the running context, read from `resources/sprites.json` on first use (errors are
    // logged once).
    static SpriteAtlas& Current();

    // Replaces the definitions (keeps nothing rasterised from the previous ones).
    void Load(const SpriteDefs& defs);
    bool Has(std::string_view name) { return Find(name) != nullptr; }
    const SpriteDef* Find(std::string_view name);
    // Every sprite name, in file order.
    std::vector<std::string> Names();
    // The image of `name`, rasterised on first use; nullptr for an unknown name or a sprite that
    // cannot be drawn (logged once per name).
    const SpriteImage* Image(std::string_view name);
    // Rasterises every entry now; returns the names that failed.
    std::vector<std::string> LoadAll();
    // Changes whenever the definitions are replaced, so that texture caches built from this
    // atlas know to start again.
    uint64_t Generation() const { return m_generation; }

private:
    void EnsureLoaded();
    bool m_loaded = false;
    uint64_t m_generation = 0;
    std::vector<SpriteDef> m_defs;
    std::unordered_map<std::string, size_t> m_index;
    std::unordered_map<std::string, std::unique_ptr<SpriteImage>> m_images; // null: failed
};

} // namespace engine
