/*
 * Turns JSON sprite definitions into RGBA images with smaller copies, and caches them by name. The
 * text goes through ParseSpriteDefs, where ParseEntry checks one entry at a time and throws
 * EntryError, so that a bad entry costs only itself. Load installs the result, and Image
 * rasterises a sprite on demand: shapes from a signed distance per pixel, emoji from a glyph drawn
 * by SDL_ttf. The lookups call EnsureLoaded first, so an explicit Load before them keeps the
 * default file from being read. Pointers returned by Find and Image must not be kept across a
 * Load, which replaces definitions and images together.
 */
#include "engine/render/SpriteAtlas.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/ColorText.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/DataFile.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/FontLibrary.hpp"

namespace engine {

namespace {

using nlohmann::json;

// Checked before any pixel buffer is allocated: the largest shape takes 1024 * 1024 * 4 bytes, 4
// MiB, at full size.
constexpr int kMaxImageSide = 1024;

// Counted across all atlases rather than per atlas, so two loads do not share a number even in
// different contexts. The first load gets 1, which leaves 0 for an atlas that has not loaded.
std::atomic<uint64_t> g_generation{0};

// Thrown while one entry is parsed and caught in ParseSpriteDefs, which adds the file and sprite
// name. An empty field means that the entry as a whole is wrong.
struct EntryError {
    std::string field, reason;
};

// `field` is used only in the message, so a nested value can pass a dotted path such as
// "border.color".
Color ReadColor(const json& j, const char* field) {
    if (!j.is_string())
        throw EntryError{field,
                         "expected a colour text \"#rrggbb\" or \"#rrggbbaa\", got " + JsonReader::Brief(j)};
    std::optional<Color> c = ParseColorText(j.get<std::string>());
    if (!c) throw EntryError{field, "expected \"#rrggbb\" or \"#rrggbbaa\", got " + JsonReader::Brief(j)};
    return *c;
}

// Both limits are allowed values.
float ReadNumber(const json& j, const char* field, float lo, float hi) {
    if (!j.is_number()) throw EntryError{field, "expected a number, got " + JsonReader::Brief(j)};
    float v = j.get<float>();
    // Written as a negated range test so that a NaN, for which every comparison is false, is
    // refused as well.
    if (!(v >= lo && v <= hi))
        throw EntryError{field, "must be between " + json(lo).dump() + " and " + json(hi).dump() + ", got " +
                                    JsonReader::Brief(j)};
    return v;
}

// Stops at the first problem by throwing, so an entry yields at most one error. `unknown` is
// filled before the values are checked and so still reaches the caller when a later check throws.
SpriteDef ParseEntry(const std::string& name, const json& e, std::vector<std::string>& unknown) {
    if (!e.is_object())
        throw EntryError{"", "expected an object with \"emoji\" or \"shape\", got " + JsonReader::Brief(e)};
    SpriteDef d;
    d.name = name;
    const bool hasEmoji = e.contains("emoji"), hasShape = e.contains("shape");
    // Equal flags mean both keys or neither; past this line a false hasEmoji implies that "shape"
    // exists.
    if (hasEmoji == hasShape) throw EntryError{"", "needs exactly one of \"emoji\" and \"shape\""};
    static const std::set<std::string> emojiKeys{"emoji", "color", "scale", "slice"};
    static const std::set<std::string> shapeKeys{"shape",     "color",  "size",  "radius",
                                                 "thickness", "border", "slice", "direction"};
    // The allowed keys depend on the kind: "size" on an emoji or "scale" on a shape is reported as
    // unknown and otherwise has no effect.
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!(hasEmoji ? emojiKeys : shapeKeys).count(it.key())) unknown.push_back(it.key());

    if (e.contains("color")) d.color = ReadColor(e["color"], "color");
    // A fraction is cut off, so 7.9 becomes 7. Without the key the value stays -1, and the default
    // is chosen when the sprite is rasterised.
    if (e.contains("slice"))
        d.slice = static_cast<int>(ReadNumber(e["slice"], "slice", 0, kMaxImageSide / 2));
    if (hasEmoji) {
        const json& em = e["emoji"];
        if (!em.is_string() || em.get<std::string>().empty())
            throw EntryError{"emoji", "expected the emoji character as text, got " + JsonReader::Brief(em)};
        d.isEmoji = true;
        d.emoji = em.get<std::string>();
        // The lower limit matters because RasteriseEmoji divides by the scale: a glyph 100 pixels
        // wide at 0.05 already needs an image about 2000 pixels wide.
        if (e.contains("scale")) d.emojiScale = ReadNumber(e["scale"], "scale", 0.05f, 1.0f);
        return d;
    }

    const json& sh = e["shape"];
    static const std::pair<const char*, SpriteShape> shapes[] = {{"rect", SpriteShape::Rect},
                                                                 {"rounded", SpriteShape::Rounded},
                                                                 {"circle", SpriteShape::Circle},
                                                                 {"ring", SpriteShape::Ring},
                                                                 {"triangle", SpriteShape::Triangle}};
    bool found = false;
    if (sh.is_string())
        for (auto& [n, s] : shapes)
            if (sh.get<std::string>() == n) {
                d.shape = s;
                found = true;
            }
    if (!found)
        throw EntryError{"shape", "expected one of rect, rounded, circle, ring, triangle, got " +
                                      JsonReader::Brief(sh)};

    if (e.contains("size")) {
        const json& s = e["size"];
        if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer())
            throw EntryError{"size", "expected [width, height] in whole pixels, got " + JsonReader::Brief(s)};
        // Read as 64-bit and narrowed only after the range check; narrowed first, 4294967297 would
        // become 1 and pass.
        const int64_t w = s[0].get<int64_t>(), h = s[1].get<int64_t>();
        if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide)
            throw EntryError{"size", "each side must be 1 to " + std::to_string(kMaxImageSide) +
                                         " pixels, got " + JsonReader::Brief(s)};
        d.width = static_cast<int>(w);
        d.height = static_cast<int>(h);
    }
    // Has to follow the "size" block, since the limits for radius, thickness and border come from
    // the final size: 32 for the default 64 x 64, but 20 for [96, 40].
    const float shortSide = static_cast<float>(std::min(d.width, d.height));
    if (e.contains("radius")) {
        if (d.shape != SpriteShape::Rounded)
            throw EntryError{"radius", "only a \"rounded\" shape has a radius"};
        d.radius = ReadNumber(e["radius"], "radius", 0, shortSide / 2);
    }
    if (e.contains("thickness")) {
        if (d.shape != SpriteShape::Ring) throw EntryError{"thickness", "only a \"ring\" has a thickness"};
        // At the upper limit the hole closes and the ring becomes a full ellipse.
        d.thickness = ReadNumber(e["thickness"], "thickness", 0.5f, shortSide / 2);
    }
    if (e.contains("direction")) {
        if (d.shape != SpriteShape::Triangle)
            throw EntryError{"direction", "only a \"triangle\" has a direction"};
        static const std::pair<const char*, SpriteDirection> dirs[] = {{"up", SpriteDirection::Up},
                                                                       {"down", SpriteDirection::Down},
                                                                       {"left", SpriteDirection::Left},
                                                                       {"right", SpriteDirection::Right}};
        const json& dj = e["direction"];
        bool ok = false;
        if (dj.is_string())
            for (auto& [n, v] : dirs)
                if (dj.get<std::string>() == n) {
                    d.direction = v;
                    ok = true;
                }
        if (!ok)
            throw EntryError{"direction", "expected up, down, left or right, got " + JsonReader::Brief(dj)};
    }
    if (e.contains("border")) {
        const json& b = e["border"];
        if (d.shape == SpriteShape::Ring || d.shape == SpriteShape::Triangle)
            throw EntryError{"border", "ring and triangle shapes have no border"};
        if (!b.is_object() || !b.contains("color") || !b.contains("width"))
            throw EntryError{"border", "expected {\"color\": \"#rrggbb\", \"width\": pixels}, got " +
                                           JsonReader::Brief(b)};
        d.borderColor = ReadColor(b["color"], "border.color");
        // A width of 0 is accepted and draws no border, since RasteriseShape tests for a width
        // above 0.
        d.borderWidth = ReadNumber(b["width"], "border.width", 0, shortSide / 2);
    }
    return d;
}

// ---- rasterising -----------------------------------------------------------------------------

float Coverage(float signedDistance) {
    // A ramp one pixel wide centred on the edge: distance -0.5 or less gives 1, 0 gives 0.5, and
    // 0.5 or more gives 0.
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

// Signed distance (pixels, negative inside) of the shape at pixel-centre point (x, y).
float ShapeDistance(const SpriteDef& d, float radius, float thickness, float x, float y) {
    const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
    const float px = x - w / 2, py = y - h / 2;
    switch (d.shape) {
    case SpriteShape::Rect: {
        // qx and qy tell how far the point lies beyond each pair of sides. Outside, the distance
        // is the length of their positive parts; inside, it is the larger, that is the nearer
        // side. In a 64 x 64 image the point (0.5, 32.5) gives qx = -0.5 and qy = -31.5, so -0.5,
        // which is full coverage: edge pixels of a rect stay opaque.
        float qx = std::abs(px) - w / 2, qy = std::abs(py) - h / 2;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
    }
    case SpriteShape::Rounded: {
        // The same box distance, taken to a box smaller by the radius on each side; subtracting
        // the radius at the end grows it back with round corners. For 64 x 64 and radius 16, the
        // corner pixel (0.5, 0.5) gives qx = qy = 15.5, a length of about 21.9 and a distance of
        // about 5.9, so it is transparent.
        float qx = std::abs(px) - (w / 2 - radius), qy = std::abs(py) - (h / 2 - radius);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    }
    case SpriteShape::Circle:
    case SpriteShape::Ring: {
        // An ellipse, measured in the space where it is a circle of the shorter half-side.
        float r = std::min(w, h) / 2;
        // For a 64 x 32 image r is 16, so px is halved and py kept. Distances along the longer
        // axis therefore come out scaled down, and the soft edge is about two pixels wide at those
        // ends.
        float ex = px * r / (w / 2), ey = py * r / (h / 2);
        float dist = std::hypot(ex, ey) - r;
        if (d.shape == SpriteShape::Circle) return dist;
        // Folds the distance around the middle of the band, which covers -thickness to 0. With
        // thickness 12, distances 0 and -12 both give 0 (the two edges), and -6 gives -6 (the
        // middle).
        return std::abs(dist + thickness / 2) - thickness / 2;
    }
    case SpriteShape::Triangle: {
        // Vertices for "up" in a unit box, rotated for the other directions.
        float u = x / w, v = y / h;
        // Maps the point so that the tip is always at v = 0 and the base at v = 1. For Left the
        // swap makes v = x / w, which puts the tip at the left edge; Right then mirrors v to put
        // it at the right edge.
        switch (d.direction) {
        case SpriteDirection::Up:
            break;
        case SpriteDirection::Down:
            v = 1 - v;
            break;
        case SpriteDirection::Left:
            std::swap(u, v);
            break;
        case SpriteDirection::Right:
            std::swap(u, v);
            v = 1 - v;
            break;
        }
        // After a swap u runs along the image height, so the extents swap too: a 64 x 32 image
        // pointing left has sw = 32 and shh = 64. Going back from unit to pixel lengths keeps the
        // soft edge one pixel wide at any aspect ratio.
        const bool sideways = d.direction == SpriteDirection::Left || d.direction == SpriteDirection::Right;
        const float sw = sideways ? h : w, shh = sideways ? w : h; // pixel extent along u and v
        const float ax = 0.5f * sw, ay = 0, bx = sw, by = shh, cx = 0, cy = shh;
        const float qx = u * sw, qy = v * shh;
        // The cross product divided by the edge length is the perpendicular distance to the line
        // through the two points. For the base, b to c, it reduces to qy - shh, which is negative
        // above the base.
        auto edge = [&](float x0, float y0, float x1, float y1) {
            float ex = x1 - x0, ey = y1 - y0, len = std::hypot(ex, ey);
            return ((qx - x0) * ey - (qy - y0) * ex) / len; // positive outside for clockwise order
        };
        // The largest of the three is negative only where the point is inside all three edges. The
        // vertices must be passed in the order a, b, c; reversing it would flip the signs.
        return std::max({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
    }
    }
    // Reached only for a value outside the enum; a distance of 1 has no coverage, so nothing is
    // drawn.
    return 1;
}

// Gives fully transparent pixels the colour of a visible neighbour, so that filtering at draw
// time blends towards the sprite's own colour instead of a dark fringe.
void BleedColours(std::vector<uint8_t>& rgba, int w, int h) {
    // Each pass carries colour one pixel further, so four passes fill a fringe four pixels wide.
    // Alpha is left at 0 throughout.
    for (int pass = 0; pass < 4; ++pass) {
        // Reads come from a copy; reading the image being written would let a colour run along a
        // whole row within one pass.
        std::vector<uint8_t> src = rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
                if (src[(size_t(y) * w + x) * 4 + 3] != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const uint8_t* q = &src[(size_t(ny) * w + nx) * 4];
                        // Transparent black counts as not yet coloured and must not darken the
                        // average. A transparent pixel with a colour was filled by an earlier pass
                        // and does count, which is how the fringe grows; a visible black pixel
                        // counts through its alpha.
                        if (q[3] == 0 && !(q[0] | q[1] | q[2])) continue;
                        r += q[0];
                        g += q[1];
                        b += q[2];
                        ++n;
                    }
                if (n) {
                    p[0] = uint8_t(r / n);
                    p[1] = uint8_t(g / n);
                    p[2] = uint8_t(b / n);
                }
            }
    }
}

// Needs levels[0] in place, since it starts from the last level. It halves until a side is below
// 32: 64 x 64 gains 32 x 32 and 16 x 16, while 64 x 20 gains nothing. An odd side rounds down, so
// 33 becomes 16 and the last row or column is left out.
void BuildLevels(SpriteImage& img) {
    while (true) {
        const SpriteImage::Level& last = img.levels.back();
        if (last.width < 32 || last.height < 32) break;
        SpriteImage::Level next;
        next.width = last.width / 2;
        next.height = last.height / 2;
        next.rgba.resize(size_t(next.width) * next.height * 4);
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) {
                // Colours are weighted by alpha so that transparent pixels do not tint the result.
                // One opaque pixel with red 255 among three transparent ones gives red 255 / 1 =
                // 255 and alpha 255 / 4, rounded to 64; a plain average would darken the red to 64
                // as well.
                float acc[4] = {0, 0, 0, 0};
                // k walks the 2 x 2 source block: k % 2 is the column and k / 2 the row.
                for (int k = 0; k < 4; ++k) {
                    const uint8_t* p = &last.rgba[(size_t(y * 2 + k / 2) * last.width + (x * 2 + k % 2)) * 4];
                    float a = p[3] / 255.0f;
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                }
                uint8_t* o = &next.rgba[(size_t(y) * next.width + x) * 4];
                if (acc[3] > 0) {
                    for (int c = 0; c < 3; ++c)
                        o[c] = uint8_t(std::lround(std::min(255.0f, acc[c] / acc[3])));
                } else { // keep the bled colour of transparent areas
                    const uint8_t* p = &last.rgba[(size_t(y * 2) * last.width + x * 2) * 4];
                    o[0] = p[0], o[1] = p[1], o[2] = p[2];
                }
                o[3] = uint8_t(std::lround(acc[3] / 4 * 255));
            }
        // Growing the vector can move its elements, so `last` must not be used after this; the
        // loop fetches it again.
        img.levels.push_back(std::move(next));
    }
}

// Unlike RasteriseEmoji this has no failing case and does not return null.
std::unique_ptr<SpriteImage> RasteriseShape(const SpriteDef& d) {
    auto img = std::make_unique<SpriteImage>();
    SpriteImage::Level lv;
    lv.width = d.width;
    lv.height = d.height;
    lv.rgba.resize(size_t(d.width) * d.height * 4);
    const float shortSide = static_cast<float>(std::min(d.width, d.height));
    // Negative means unset, so an explicit radius of 0 is kept and gives square corners. For 64 x
    // 64 the defaults are radius 16 and thickness 12.8.
    const float radius = d.radius >= 0 ? d.radius : shortSide / 4;
    const float thickness = d.thickness >= 0 ? d.thickness : shortSide / 5;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            // Sampled at the pixel centre, hence the 0.5.
            float dist = ShapeDistance(d, radius, thickness, x + 0.5f, y + 0.5f);
            float cover = Coverage(dist);
            Color c = d.color;
            if (d.borderWidth > 0) {
                // Adding the width moves the edge inwards. With a border of 2, a pixel at distance
                // -0.5 gets Coverage(1.5) = 0 and the border colour; one at -2.5 gets
                // Coverage(-0.5) = 1 and the fill colour.
                float fill = Coverage(dist + d.borderWidth); // inside the border's inner edge
                c = {d.borderColor.r + (d.color.r - d.borderColor.r) * fill,
                     d.borderColor.g + (d.color.g - d.borderColor.g) * fill,
                     d.borderColor.b + (d.color.b - d.borderColor.b) * fill,
                     d.borderColor.a + (d.color.a - d.borderColor.a) * fill};
            }
            uint8_t* p = &lv.rgba[(size_t(y) * d.width + x) * 4];
            // Components must lie in 0 to 1, because the cast to a byte wraps for larger values.
            p[0] = uint8_t(std::lround(c.r * 255));
            p[1] = uint8_t(std::lround(c.g * 255));
            p[2] = uint8_t(std::lround(c.b * 255));
            // Coverage goes into alpha alone. Pixels outside the shape keep its fill or border
            // colour, so shapes need no BleedColours.
            p[3] = uint8_t(std::lround(c.a * cover * 255));
        }
    int slice = d.slice;
    // An explicit 0 is kept and turns nine-slice off. The default rounds up so that the kept
    // border holds the whole corner or outline: radius 12.5 gives 13.
    if (slice < 0) {
        slice = d.shape == SpriteShape::Rounded ? static_cast<int>(std::ceil(std::max(radius, d.borderWidth)))
                : d.shape == SpriteShape::Rect  ? static_cast<int>(std::ceil(d.borderWidth))
                                                : 0;
    }
    // Half the shorter side at most, so that opposite borders cannot overlap: 500 on a 64 x 64
    // image becomes 32.
    img->slice = std::min(slice, std::min(d.width, d.height) / 2);
    img->levels.push_back(std::move(lv));
    BuildLevels(*img);
    return img;
}

// The font is borrowed from FontLibrary and not closed here, while each surface is freed on every
// path out. `error` may be null.
std::unique_ptr<SpriteImage> RasteriseEmoji(const SpriteDef& d, std::string* error) {
    TTF_Font* font = FontLibrary::Current().Emoji();
    if (!font) {
        if (error) *error = "the colour emoji font is not available";
        return nullptr;
    }
    // A lone character must be in the font: otherwise SDL_ttf would draw its "missing" box.
    const auto* s = reinterpret_cast<const unsigned char*>(d.emoji.data());
    uint32_t first = s[0];
    // Decodes the first UTF-8 code point: the lead byte tells how many bytes follow, and the mask
    // drops its length bits. The ghost, F0 9F 91 BB, has extra = 3; F0 & 07 is 0, and adding six
    // bits per byte gives 1F, 7D1 and 1F47B.
    int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    if (extra) first &= (0x3F >> extra);
    // The size test ends the loop at a sequence that is cut short.
    for (int k = 1; k <= extra && size_t(k) < d.emoji.size(); ++k)
        first = first << 6 | (s[k] & 0x3F);
    if (!TTF_GlyphIsProvided32(font, first)) {
        if (error) *error = fmt::format("U+{:04X} is not in the colour emoji font", first);
        return nullptr;
    }
    // Drawn in white because the tint is multiplied in when the pixels are copied below.
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, d.emoji.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) {
        if (error) *error = std::string("the emoji cannot be drawn: ") + TTF_GetError();
        return nullptr;
    }
    // Fixes the layout to alpha, red, green, blue from the top byte down, which the shifts below
    // rely on. The result is a new surface, so the glyph can go at once, even if the conversion
    // failed.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyph);
    if (!argb) {
        if (error) *error = std::string("the emoji cannot be converted: ") + SDL_GetError();
        return nullptr;
    }
    // Crop to the visible pixels, then centre in a square image with a small margin.
    SDL_LockSurface(argb);
    auto pixel = [&](int x, int y) {
        // The pitch is in bytes and may exceed the visible width, so rows are stepped by pitch / 4
        // and not by w.
        return static_cast<const uint32_t*>(argb->pixels)[size_t(y) * (argb->pitch / 4) + x];
    };
    // Starts as an inverted box, so x1 stays -1 if no pixel counts. Alpha of 8 or less is ignored,
    // so that a faint halo does not widen the crop.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if ((pixel(x, y) >> 24) > 8) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        if (error) *error = "the emoji draws nothing";
        return nullptr;
    }
    const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
    // The 4 extra pixels leave at least 2 on each side. A 100 x 80 glyph at scale 1 gets a side of
    // 104 with offsets 2 and 12; at scale 0.5 the side is 204 and ox is 52.
    const int side = static_cast<int>(std::ceil(std::max(cw, ch) / d.emojiScale)) + 4;
    SpriteImage::Level lv;
    lv.width = lv.height = side;
    lv.rgba.assign(size_t(side) * side * 4, 0);
    const int ox = (side - cw) / 2, oy = (side - ch) / 2;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            uint32_t v = pixel(x0 + x, y0 + y);
            uint8_t* o = &lv.rgba[(size_t(oy + y) * side + (ox + x)) * 4];
            o[0] = uint8_t(std::lround(((v >> 16) & 0xFF) * d.color.r));
            o[1] = uint8_t(std::lround(((v >> 8) & 0xFF) * d.color.g));
            o[2] = uint8_t(std::lround((v & 0xFF) * d.color.b));
            o[3] = uint8_t(std::lround((v >> 24) * d.color.a));
        }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    // Must run before BuildLevels, which copies the colour of fully transparent blocks into the
    // smaller levels.
    BleedColours(lv.rgba, side, side);
    auto img = std::make_unique<SpriteImage>();
    // The unset value -1 becomes 0: an emoji has no nine-slice border unless it asks for one.
    img->slice = std::max(0, d.slice);
    img->levels.push_back(std::move(lv));
    BuildLevels(*img);
    return img;
}

} // namespace

// Bad data is reported in the result: text that does not parse, or has no "sprites" object, gives
// one error and no sprites, while a bad entry is skipped and the loop goes on.
SpriteDefs ParseSpriteDefs(std::string_view text, const std::string& fileName) {
    SpriteDefs out;
    json root;
    try {
        root = JsonReader::Parse(text, fileName);
    } catch (const DataError& e) {
        out.errors.push_back(e.what());
        return out;
    }
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
        out.errors.push_back(fileName + ": expected an object with a \"sprites\" object");
        return out;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "sprites")
            out.warnings.push_back(fileName + ": unknown top-level field '" +
                                   JsonReader::Truncated(it.key()) + "'");
    const json& sprites = root["sprites"];
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        // Declared outside the try block so that the warnings are still written for an entry that
        // was rejected.
        std::vector<std::string> unknown;
        try {
            out.sprites.push_back(ParseEntry(it.key(), it.value(), unknown));
        } catch (const EntryError& e) {
            out.errors.push_back(fileName + ": sprite '" + JsonReader::Truncated(it.key()) + "'" +
                                 (e.field.empty() ? std::string() : ": field '" + e.field + "'") + ": " +
                                 e.reason);
        }
        for (const std::string& u : unknown)
            out.warnings.push_back(fileName + ": sprite '" + JsonReader::Truncated(it.key()) +
                                   "': unknown field '" + JsonReader::Truncated(u) + "' (ignored)");
    }
    return out;
}

std::unique_ptr<SpriteImage> RasteriseSprite(const SpriteDef& def, std::string* error) {
    return def.isEmoji ? RasteriseEmoji(def, error) : RasteriseShape(def);
}

SpriteAtlas& SpriteAtlas::Current() {
    return ContextLocal<SpriteAtlas>();
}

void SpriteAtlas::Load(const SpriteDefs& defs) {
    // Set here too, so that definitions supplied by a caller are not overwritten by a later
    // EnsureLoaded.
    m_loaded = true;
    m_generation = ++g_generation;
    m_defs = defs.sprites;
    m_index.clear();
    m_images.clear();
    // The index stores positions in m_defs, so both must change together. If two definitions share
    // a name, the later one is found.
    for (size_t i = 0; i < m_defs.size(); ++i)
        m_index[m_defs[i].name] = i;
}

// Tries the file once only. On failure Load still runs, with no definitions, so the error is
// logged once and later lookups simply find nothing.
void SpriteAtlas::EnsureLoaded() {
    if (m_loaded) return;
    const std::string file = "sprites.json";
    SpriteDefs defs;
    if (auto found = Resources::Locate(file)) {
        try {
            defs = ParseSpriteDefs(JsonReader::ReadFile(*found, *found), *found);
        } catch (const DataError& e) {
            defs.errors.push_back(e.what());
        }
    } else {
        defs.errors.push_back(Resources::Root() + "/" + file + ": not found; no sprite can be drawn");
    }
    for (const std::string& e : defs.errors)
        Log::Error("{}", e);
    for (const std::string& w : defs.warnings)
        Log::Warn("{}", w);
    Load(defs);
}

// The pointer refers into m_defs and is good until the next Load.
const SpriteDef* SpriteAtlas::Find(std::string_view name) {
    EnsureLoaded();
    auto it = m_index.find(std::string(name));
    return it == m_index.end() ? nullptr : &m_defs[it->second];
}

std::vector<std::string> SpriteAtlas::Names() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (const SpriteDef& d : m_defs)
        names.push_back(d.name);
    return names;
}

const SpriteImage* SpriteAtlas::Image(std::string_view name) {
    EnsureLoaded();
    std::string key(name);
    // A cached null is returned as it is, so a sprite that failed is neither drawn nor logged
    // again.
    if (auto it = m_images.find(key); it != m_images.end()) return it->second.get();
    const SpriteDef* def = Find(name);
    // An unknown name is neither cached nor logged.
    if (!def) return nullptr;
    std::string why;
    auto img = RasteriseSprite(*def, &why);
    if (!img) Log::Error("Sprite '{}' cannot be drawn: {}", def->name, why);
    // Stores failures as null too. Images are held by pointer, so their addresses survive when the
    // map grows.
    return (m_images[key] = std::move(img)).get();
}

std::vector<std::string> SpriteAtlas::LoadAll() {
    // Must come before the loop: with the flag set, the calls to Image cannot trigger a Load that
    // would replace m_defs while it is being walked.
    EnsureLoaded();
    std::vector<std::string> failed;
    for (const SpriteDef& d : m_defs)
        if (!Image(d.name)) failed.push_back(d.name);
    return failed;
}

} // namespace engine
