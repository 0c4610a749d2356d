/*
 * Draws a frame's commands through SDL. Render fits the canvas into the output, sorts the world
 * commands and then the canvas commands, and passes each through BeginClip before DrawText or
 * DrawSprite, which rely on the viewport and clip set by then. Sprite and text textures are cached
 * between frames: a new atlas generation drops the sprite textures, while EvictTexts trims the
 * text cache after the last command, when the textures in use have been marked with the frame
 * number.
 */
#include "engine/render/Renderer.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/CanvasViewport.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/RichText.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/TextFitter.hpp"

namespace engine {

namespace {

// Clamping comes before scaling, so channels out of range saturate instead of wrapping: 1.5 gives
// 255, -0.2 gives 0 and 0.5 gives 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Names already reported. The set outlives the frame, so a missing sprite does not fill the log on
// each redraw.
struct MissingSpriteWarnings {
    std::unordered_set<std::string> names;
};

struct TextKey {
    std::string text;
    int pixelSize;
    int minPixelSize;
    uint32_t rgba;
    int wrapWidth;
    int boxHeight;
    uint8_t align;
    bool bold;
    bool operator==(const TextKey&) const = default;
};
// Collisions only cost time, because the map still compares whole keys.
struct TextKeyHash {
    size_t operator()(const TextKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        auto mix = [&](uint64_t v) {
            h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        };
        mix(uint64_t(k.pixelSize) << 32 | k.rgba);
        // The width sits above bit 16, the alignment in bits 8 to 15 and the weight in bit 0. The
        // cast through uint32_t keeps a negative int from spreading its sign over the upper bits.
        mix(uint64_t(uint32_t(k.wrapWidth)) << 16 | uint64_t(k.align) << 8 | k.bold);
        mix(uint64_t(uint32_t(k.boxHeight)) << 32 | uint32_t(k.minPixelSize));
        return h;
    }
};

} // namespace

// Holds the texture caches that live across frames, and the viewport and clip that Render and
// BeginClip change while drawing.
struct Renderer::Impl {
    SDL_Renderer* r;
    CanvasViewport vp;
    SDL_Rect canvasClip{};
    SDL_Rect clip{}; // what the current command may paint: the canvas, cut by the command's clip
    Stats stats;
    // Rises by one per Render. A text whose lastUsed is lower was not asked for in the current
    // frame.
    uint64_t frame = 0;

    // Textures of one atlas image, one per level and in the same order, so an index from PickLevel
    // fits both lists. An entry is null where SDL could not create the texture.
    struct SpriteTextures {
        const SpriteImage* image = nullptr;
        std::vector<SDL_Texture*> levels;
    };
    uint64_t atlasGeneration = 0;
    std::unordered_map<std::string, SpriteTextures> sprites;

    struct TextTexture {
        SDL_Texture* texture = nullptr; // null: the text draws nothing
        int width = 0, height = 0;
        float originX = 0; // texture x of the layout box's left edge, negated
        uint64_t lastUsed = 0;
    };
    std::unordered_map<TextKey, TextTexture, TextKeyHash> texts;
    // Sum of width times height over the entries of `texts`. Inserting and evicting must both
    // adjust it, or the pixel limit stops matching the cache.
    size_t textPixels = 0;
    size_t maxTextEntries = 512;
    size_t maxTextPixels = 8u << 20;

    explicit Impl(SDL_Renderer* target) : r(target) {}
    // Destroys the textures but not `r`, which belongs to the caller. It must run while `r` still
    // exists, because SDL frees a renderer's textures together with the renderer.
    ~Impl() {
        ClearSprites();
        for (auto& [k, t] : texts)
            if (t.texture) SDL_DestroyTexture(t.texture);
    }

    void ClearSprites() {
        for (auto& [n, s] : sprites)
            for (SDL_Texture* t : s.levels)
                if (t) SDL_DestroyTexture(t);
        sprites.clear();
    }

    // ---- sprites -------------------------------------------------------------------------------

    const SpriteTextures* Sprite(const std::string& name) {
        SpriteAtlas& atlas = SpriteAtlas::Current();
        // The image is looked up before the generation is read, so a generation change during the
        // lookup is noticed in this same call.
        const SpriteImage* image = atlas.Image(name);
        if (atlas.Generation() != atlasGeneration) {
            // The cached entries point at images of the previous generation, so they go before any
            // of them is compared or reused. This happens even when the requested name is missing.
            ClearSprites();
            atlasGeneration = atlas.Generation();
        }
        if (!image) return nullptr;
        auto it = sprites.find(name);
        // A hit needs the same image pointer as well as the same name. If the image differs, the
        // old textures are destroyed below and the entry is replaced.
        if (it != sprites.end() && it->second.image == image) return &it->second;
        if (it != sprites.end())
            for (SDL_Texture* t : it->second.levels)
                if (t) SDL_DestroyTexture(t);
        SpriteTextures st;
        st.image = image;
        for (const SpriteImage::Level& lv : image->levels) {
            SDL_Texture* t =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, lv.width, lv.height);
            if (t) {
                // The pitch is four bytes per pixel, with rows packed without padding.
                SDL_UpdateTexture(t, nullptr, lv.rgba.data(), lv.width * 4);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            }
            // A failed level is stored as null rather than skipped, which keeps the later indices
            // in step with image->levels.
            st.levels.push_back(t);
        }
        // Map elements stay in place when other names are added, so the pointer holds until this
        // entry is replaced or the cache is cleared.
        return &(sprites[name] = std::move(st));
    }

    void WarnMissing(const std::string& name) {
        if (ContextLocal<MissingSpriteWarnings>().names.insert(name).second)
            Log::Warn("Sprite '{}' is not in the sprite atlas; drawn as a plain rectangle", name);
    }

    // The smallest level still at least as large as the drawn size.
    static size_t PickLevel(const SpriteImage& img, float w, float h) {
        // Expects levels ordered from largest to smallest. With levels of 256, 128 and 64 pixels,
        // a 100 pixel sprite takes 128. A 300 pixel sprite finds none large enough and falls back
        // to level 0, enlarged.
        size_t best = 0;
        for (size_t i = 1; i < img.levels.size(); ++i)
            if (img.levels[i].width >= w && img.levels[i].height >= h) best = i;
        return best;
    }

    // A sprite's placement with the signs of its size already moved into the flips, so the drawing
    // methods need not handle negative extents.
    struct Quad {
        Vec2 center; // output pixels
        float w, h;  // output pixels, positive
        float angle; // degrees, clockwise on screen
        bool flipX, flipY;
    };

    // Maps (u, v) in the unit square to a corner or inner point of the rotated quad. Since y grows
    // downwards, a positive angle turns clockwise: at 90 degrees the middle of the right edge
    // lands below the centre. Flips mirror only the texture coordinates, so the outline and the
    // filled part stay where they are.
    SDL_Vertex Vertex(const Quad& q, float u, float v, SDL_Color col) const {
        const float lx = (u - 0.5f) * q.w, ly = (v - 0.5f) * q.h;
        const float a = q.angle * kDeg2Rad, c = std::cos(a), s = std::sin(a);
        SDL_Vertex vx;
        vx.position = {q.center.x + lx * c - ly * s, q.center.y + lx * s + ly * c};
        vx.color = col;
        vx.tex_coord = {q.flipX ? 1 - u : u, q.flipY ? 1 - v : v};
        return vx;
    }

    // The fill cuts the quad at u = fill before rotation, so a partial quad still turns about the
    // centre of the whole one.
    void DrawQuadGeometry(const Quad& q, float fill, SDL_Texture* tex, SDL_Color col) {
        SDL_Vertex v[4] = {Vertex(q, 0, 0, col), Vertex(q, fill, 0, col), Vertex(q, fill, 1, col),
                           Vertex(q, 0, 1, col)};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    }

    // Builds a triangle fan around the centre, with rim points at 12 o'clock, at each corner
    // passed and at the end angle. A fill of 0.5 ends at 180 degrees and gives rim angles 0, 45,
    // 135 and 180, hence three triangles.
    void DrawRadial(const Quad& q, float fill, SDL_Texture* tex, SDL_Color col) {
        std::vector<SDL_Vertex> v{Vertex(q, 0.5f, 0.5f, col)};
        std::vector<int> idx;
        const float end = 360.0f * fill;
        std::vector<float> angles{0};
        // Angles are measured in the unit square, so the corners lie at these values whatever the
        // quad's aspect ratio. Without them the fan would cut straight across the corners.
        for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
            if (corner < end) angles.push_back(corner);
        angles.push_back(end);
        for (float deg : angles) {
            float a = deg * kDeg2Rad, dx = std::sin(a), dy = -std::cos(a);
            // Stretches the direction until its larger component is 0.5, which is the edge of the
            // unit square. At 45 degrees this reaches (1, 0), the top right corner.
            float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
            v.push_back(Vertex(q, 0.5f + dx * t, 0.5f + dy * t, col));
        }
        for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i)
            idx.insert(idx.end(), {0, i, i + 1});
        SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    }

    // Sets the current command's clip: `c` (in canvas units, centre and size) within the canvas.
    void BeginClip(const DrawClip& dc, Vec2 canvasCenter, Vec2 canvasSize) {
        // Starts again from the canvas for each command, so the clip of the previous one does not
        // carry over.
        clip = canvasClip;
        if (dc.active) {
            const Vec2 tl = vp.ToPixels(canvasCenter - canvasSize * 0.5f);
            const Vec2 br = vp.ToPixels(canvasCenter + canvasSize * 0.5f);
            // Taking the smaller and larger of both corners accepts a clip whose size is negative.
            const int x0 = std::max(clip.x, static_cast<int>(std::lround(std::min(tl.x, br.x))));
            const int y0 = std::max(clip.y, static_cast<int>(std::lround(std::min(tl.y, br.y))));
            const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::lround(std::max(tl.x, br.x))));
            const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::lround(std::max(tl.y, br.y))));
            // A clip beside the canvas must end with zero size, not a negative one: a canvas
            // ending at 720 and a clip starting at 800 give -80, raised to 0.
            clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        SDL_RenderSetClipRect(r, &clip);
    }
    bool ClipEmpty() const { return clip.w <= 0 || clip.h <= 0; }

    // Narrows SDL's clip to the columns from x0 to x1 within the command's clip. Rounding outwards
    // keeps columns that are only partly covered.
    void SetClip(float x0, float x1) {
        SDL_Rect c = clip;
        int l = std::max(c.x, static_cast<int>(std::floor(x0)));
        int rr = std::min(c.x + c.w, static_cast<int>(std::ceil(x1)));
        // This local rectangle leaves the member of the same name unchanged, which lets
        // DrawNineSlice put the command's clip back afterwards.
        SDL_Rect clip{l, c.y, std::max(0, rr - l), c.h};
        SDL_RenderSetClipRect(r, &clip);
    }

    // Draws the image as a grid of three by three cells: corners keep their proportions, edges
    // stretch along one axis and the middle along both. It ignores rotation and flips, so
    // DrawSprite must send only quads without them.
    void DrawNineSlice(const Quad& q, float fill, const SpriteImage& img, SDL_Texture* const* levels,
                       SDL_Color col) {
        const size_t li = PickLevel(img, q.w, q.h);
        SDL_Texture* tex = levels[li];
        const SpriteImage::Level& lv = img.levels[li];
        const float levelScale = static_cast<float>(lv.width) / img.width();
        // The smaller axis scale sizes the border. An image of 100 x 100 with a slice of 20, drawn
        // at 300 x 50, has k = 0.5 and so a border of 10 pixels on each side.
        const float k = std::min(q.w / img.width(), q.h / img.height());
        // Half the quad is the upper bound, so opposite borders meet in the middle at worst and do
        // not cross.
        const float cx = std::min(img.slice * k, q.w / 2), cy = std::min(img.slice * k, q.h / 2);
        // The border measured in the chosen level's pixels: a slice of 20 is 10 on a level of half
        // the width. At least one pixel is kept on small levels.
        const int s = std::max(1, static_cast<int>(std::lround(img.slice * levelScale)));
        const int sx[4] = {0, s, lv.width - s, lv.width};
        const int sy[4] = {0, s, lv.height - s, lv.height};
        const float left = q.center.x - q.w / 2, top = q.center.y - q.h / 2;
        // Neighbouring cells share these rounded edges, so no seam or overlap appears between
        // them.
        const float dx[4] = {std::round(left), std::round(left + cx), std::round(left + q.w - cx),
                             std::round(left + q.w)};
        const float dy[4] = {std::round(top), std::round(top + cy), std::round(top + q.h - cy),
                             std::round(top + q.h)};
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        // A partial fill is cut by clipping, because narrowing the quad would move the right
        // border inwards and change the layout of the cells.
        if (fill < 1) SetClip(left, left + q.w * fill);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
                SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
                // Cells can have no extent, for example the middle column when the two borders
                // take up the full width.
                if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
                SDL_RenderCopyF(r, tex, &src, &dst);
            }
        if (fill < 1) SDL_RenderSetClipRect(r, &clip);
    }

    // Unrotated rectangles snap their edges to whole pixels, so that tiles laid edge to edge at
    // fractional positions neither overlap nor leave gaps.
    static SDL_FRect Snapped(float left, float top, float w, float h) {
        // The size comes from the rounded edges, not from rounding the width. A tile at 10.4 with
        // width 10.4 covers 10 to 21, and the next one, starting at 20.8, begins at 21.
        const float l = std::round(left), t = std::round(top);
        return {l, t, std::round(left + w) - l, std::round(top + h) - t};
    }

    void DrawSprite(const DrawSpriteCmd& c, Vec2 canvasCenter, Vec2 canvasSize) {
        Quad q;
        q.center = vp.ToPixels(canvasCenter);
        q.w = std::abs(canvasSize.x) * vp.scale;
        q.h = std::abs(canvasSize.y) * vp.scale;
        // Commands turn counter-clockwise while SDL and Vertex turn clockwise. A zero angle
        // becomes -0, which still compares equal to 0 in the tests below.
        q.angle = -c.rotationDeg;
        // A flip flag and a negative size cancel each other out.
        q.flipX = c.flipX != (canvasSize.x < 0);
        q.flipY = c.flipY != (canvasSize.y < 0);
        // Also keeps the aspect ratio further down from dividing by zero.
        if (q.w < 0.01f || q.h < 0.01f) return;
        const float fill = c.fill == FillMethod::None ? 1.0f : Clamp01(c.fillAmount);
        const SDL_Color col = ToSdl(c.color);
        if (fill <= 0 || col.a == 0) return;
        // Cull what lies wholly outside the clip (the bounding circle of the rotated quad).
        const float reach = 0.5f * std::hypot(q.w, q.h);
        // Half the diagonal bounds the quad at any angle: 60 x 80 reaches 50 pixels from its
        // centre.
        if (ClipEmpty() || q.center.x + reach < clip.x || q.center.x - reach > clip.x + clip.w ||
            q.center.y + reach < clip.y || q.center.y - reach > clip.y + clip.h)
            return;
        ++stats.sprites;

        const SpriteTextures* st = nullptr;
        if (!c.sprite.empty()) {
            st = Sprite(c.sprite);
            if (!st) WarnMissing(c.sprite);
        }
        // Reached both for commands without a sprite name and for names the atlas lacks.
        if (!st) {
            // Used by the plain rectangle fill; the geometry calls take their colour from the
            // vertices.
            SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
            if (c.fill == FillMethod::Radial360) {
                DrawRadial(q, fill, nullptr, col);
            } else if (q.angle == 0) {
                SDL_FRect rect = Snapped(q.center.x - q.w / 2, q.center.y - q.h / 2, q.w * fill, q.h);
                SDL_RenderFillRectF(r, &rect);
            } else {
                DrawQuadGeometry(q, fill, nullptr, col);
            }
            return;
        }
        const SpriteImage& img = *st->image;
        if (c.fill == FillMethod::Radial360) {
            SDL_Texture* tex = st->levels[PickLevel(img, q.w, q.h)];
            // Textures are shared between commands and keep their last tint. Here the colour
            // travels in the vertices, so the texture's own tint goes back to neutral.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            DrawRadial(q, fill, tex, col);
            return;
        }
        // At the image's own aspect ratio a plain copy scales the border evenly, so the nine cells
        // are needed only when the ratios differ.
        const bool aspectDiffers =
            std::abs(q.w / q.h - static_cast<float>(img.width()) / img.height()) > 0.01f;
        if (img.slice > 0 && q.angle == 0 && !q.flipX && !q.flipY && aspectDiffers) {
            DrawNineSlice(q, fill, img, st->levels.data(), col);
            return;
        }
        const size_t li = PickLevel(img, q.w, q.h);
        SDL_Texture* tex = st->levels[li];
        const SpriteImage::Level& lv = img.levels[li];
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_Rect src{0, 0, lv.width, lv.height};
        if (fill < 1) {
            // The source shrinks along with the destination, so the image is cropped and not
            // squeezed. A level 128 wide at a fill of 0.25 gives 32 columns, and at least one is
            // kept.
            src.w = std::max(1, static_cast<int>(std::lround(lv.width * fill)));
            // Mirroring brings the texture's right end to the left, so the crop is taken from
            // there: columns 96 to 127 in that example.
            if (q.flipX) src.x = lv.width - src.w;
        }
        SDL_FRect dst{q.center.x - q.w / 2, q.center.y - q.h / 2, q.w * fill, q.h};
        if (q.angle == 0) dst = Snapped(dst.x, dst.y, dst.w, dst.h);
        SDL_FPoint pivot{q.w / 2, q.h / 2}; // the whole sprite's centre, also for a partial fill
        int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(r, tex, &src, &dst, q.angle, &pivot, static_cast<SDL_RendererFlip>(flip));
    }

    // ---- text ----------------------------------------------------------------------------------

    TextTexture Rasterise(const DrawTextCmd& c, const TextKey& key) {
        // Each early return hands back an entry with a null texture and zero size. DrawText caches
        // that too, so such a text is not laid out again while its entry lasts.
        TextTexture out;
        const float wrapWidth = static_cast<float>(key.wrapWidth);
        const FittedText fitted =
            TextFitter::Fit(c, wrapWidth, static_cast<float>(key.boxHeight), key.pixelSize, key.minPixelSize);
        if (fitted.lines.empty()) return out;
        // Uses the fitted size, which can differ from the size asked for in the key.
        auto face = [&](bool bold) { return TextFitter::Face(fitted.fallbackFace, bold, fitted.pixelSize); };
        const std::vector<TextLine>& lines = fitted.lines;
        const int lineSkip = fitted.lineSkip;
        // The texture spans at least the wrap width and grows for pieces that stick out. With a
        // box of 100 and a piece from -20 to 120, minX is -20 and the width 141.
        float minX = 0, maxX = wrapWidth;
        bool anything = false;
        for (const TextLine& l : lines)
            for (const PlacedText& p : l.pieces) {
                if (p.text.find_first_not_of(' ') == std::string::npos) continue;
                anything = true;
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x + p.width);
            }
        if (!anything) return out;
        const int w = static_cast<int>(std::ceil(maxX - minX)) + 1;
        const int h = static_cast<int>(lines.size()) * lineSkip;
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!canvas) return out;
        SDL_FillRect(canvas, nullptr, 0);
        for (size_t li = 0; li < lines.size(); ++li)
            for (const PlacedText& p : lines[li].pieces) {
                if (p.text.find_first_not_of(' ') == std::string::npos) continue;
                SDL_Color fg = ToSdl(p.style.color);
                // Glyphs are rendered opaque because Composite applies the run's alpha; passing it
                // here as well would count it twice.
                SDL_Surface* piece = TTF_RenderUTF8_Blended(face(p.style.bold), p.text.c_str(),
                                                            SDL_Color{fg.r, fg.g, fg.b, 255});
                if (!piece) continue;
                Composite(canvas, piece, static_cast<int>(std::lround(p.x - minX)),
                          static_cast<int>(li) * lineSkip, fg.a / 255.0f);
                SDL_FreeSurface(piece);
            }
        out.texture = SDL_CreateTextureFromSurface(r, canvas);
        // Freed before the texture is checked, so the surface is released on failure too.
        SDL_FreeSurface(canvas);
        if (!out.texture) return out;
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
        out.width = w;
        out.height = h;
        out.originX = minX;
        return out;
    }

    // Straight-alpha "over" of `src` (ARGB8888) onto `dst` (ARGB8888) at (x, y), with `alpha`.
    static void Composite(SDL_Surface* dst, SDL_Surface* src, int x, int y, float alpha) {
        // Works on a converted copy if the format differs. Only that copy is freed at the end;
        // `src` stays with the caller.
        SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888
                             ? src
                             : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!s) return;
        SDL_LockSurface(s);
        SDL_LockSurface(dst);
        for (int sy = 0; sy < s->h; ++sy) {
            int dy = y + sy;
            // Rows and columns outside the canvas are skipped, since a glyph surface may be larger
            // than the space left for it.
            if (dy < 0 || dy >= dst->h) continue;
            const auto* srow =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
            auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
            for (int sx = 0; sx < s->w; ++sx) {
                int dx = x + sx;
                if (dx < 0 || dx >= dst->w) continue;
                uint32_t sp = srow[sx], dp = drow[dx];
                float sa = (sp >> 24) / 255.0f * alpha;
                if (sa <= 0) continue;
                float da = (dp >> 24) / 255.0f;
                float oa = sa + da * (1 - sa);
                auto channel = [&](int shift) {
                    float sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                    // Dividing by the resulting alpha keeps the colour unmultiplied:
                    // half-transparent white over an empty pixel stays 255, and over opaque black
                    // becomes 128. `oa` is above zero because `sa` is.
                    return static_cast<uint32_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) & 0xFF;
                };
                drow[dx] =
                    uint32_t(std::lround(oa * 255)) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
            }
        }
        SDL_UnlockSurface(dst);
        SDL_UnlockSurface(s);
        if (s != src) SDL_FreeSurface(s);
    }

    void DrawText(const DrawTextCmd& c, Vec2 canvasCenter, Vec2 canvasSize, float canvasFontSize) {
        // Returns before the cache lookup, so a text that is fully clipped is not marked as used
        // and can be evicted.
        if (c.text.empty() || c.color.a <= 0 || ClipEmpty()) return;
        const int px = TextFitter::PixelSize(canvasFontSize, vp.scale);
        // The floor scales with the size the command was given in (world commands arrive converted).
        const int minPx = c.minFontSize > 0 && c.fontSize > 0
                              ? TextFitter::PixelSize(canvasFontSize * c.minFontSize / c.fontSize, vp.scale)
                              : 0;
        const float boxW = std::max(0.0f, canvasSize.x * vp.scale);
        // The height counts only when the text may shrink. Otherwise it is 0 in the key, and boxes
        // of different heights share one texture.
        const float boxH = c.minFontSize > 0 ? std::max(0.0f, canvasSize.y * vp.scale) : 0.0f;
        const SDL_Color col = ToSdl(c.color);
        TextKey key{c.text,
                    px,
                    minPx,
                    uint32_t(col.r) << 24 | uint32_t(col.g) << 16 | uint32_t(col.b) << 8 | col.a,
                    static_cast<int>(std::lround(boxW)),
                    static_cast<int>(std::lround(boxH)),
                    static_cast<uint8_t>(c.align),
                    c.bold};
        auto it = texts.find(key);
        if (it == texts.end()) {
            ++stats.textsRasterised;
            it = texts.emplace(key, Rasterise(c, key)).first;
            // Entries without a texture add no pixels but still count towards the entry limit.
            textPixels += size_t(it->second.width) * it->second.height;
        }
        TextTexture& t = it->second;
        // Marked before the null check, so empty results in use are also protected from eviction
        // this frame.
        t.lastUsed = frame;
        if (!t.texture) return;
        ++stats.texts;
        const Vec2 center = vp.ToPixels(canvasCenter);
        // A wrapped text is placed by its box: centre 360, width 100 and originX -20 give 290.
        // Without wrapping, the texture itself is centred.
        const float left =
            key.wrapWidth > 0 ? center.x - key.wrapWidth / 2.0f + t.originX : center.x - t.width / 2.0f;
        SDL_FRect dst{left, center.y - t.height / 2.0f, static_cast<float>(t.width),
                      static_cast<float>(t.height)};
        SDL_RenderCopyF(r, t.texture, nullptr, &dst);
    }

    void EvictTexts() {
        if (texts.size() <= maxTextEntries && textPixels <= maxTextPixels) return;
        std::vector<std::pair<uint64_t, const TextKey*>> old;
        // Only entries not used in this frame are candidates, so the cache stays over its limits
        // if the frame itself needs more.
        for (auto& [k, t] : texts)
            if (t.lastUsed < frame) old.push_back({t.lastUsed, &k});
        std::sort(old.begin(), old.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [used, key] : old) {
            if (texts.size() <= maxTextEntries && textPixels <= maxTextPixels) break;
            // Erasing one map element leaves pointers to the other keys valid. This key dies with
            // its entry and is not read again.
            auto it = texts.find(*key);
            textPixels -= size_t(it->second.width) * it->second.height;
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            texts.erase(it);
        }
    }
};

Renderer::Renderer(SDL_Renderer* target) : m_impl(std::make_unique<Impl>(target)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Renderer::~Renderer() = default;

// The reference shows live counters, which the next Render resets.
const Renderer::Stats& Renderer::LastFrame() const {
    return m_impl->stats;
}

// Takes effect at the end of the next Render, when eviction runs.
void Renderer::SetTextCacheLimits(size_t entries, size_t pixels) {
    m_impl->maxTextEntries = entries;
    m_impl->maxTextPixels = pixels;
}

void Renderer::Render(const DrawList& list, const Camera* camera, int outputWidth, int outputHeight) {
    Impl& m = *m_impl;
    SDL_Renderer* r = m.r;
    // Must rise before any drawing, so that entries last used in the previous frame count as old.
    ++m.frame;
    m.stats = {};
    m.vp = CanvasViewport::Fit(outputWidth, outputHeight);
    const Vec2 tl = m.vp.ToPixels({0, 0}), br = m.vp.ToPixels({kCanvasWidth, kCanvasHeight});
    m.canvasClip = {static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                    static_cast<int>(std::lround(br.x - tl.x)), static_cast<int>(std::lround(br.y - tl.y))};

    // A clip left on the renderer would otherwise cut the background fill.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Color bg = camera ? ToSdl(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
    // The background is written opaque, whatever alpha the camera's colour has.
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(r, &m.canvasClip);
    SDL_RenderSetClipRect(r, &m.canvasClip);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    using Item = DrawList::Item;
    // Sorts pointers into the list, so the commands are not copied and the list must stay
    // unchanged while they are used. The stable sort keeps submission order among equals.
    auto sorted = [](const std::vector<Item>& items, bool byLayer) {
        std::vector<const Item*> out;
        out.reserve(items.size());
        for (const Item& i : items)
            out.push_back(&i);
        auto layer = [](const Item* i) { return i->isText ? i->text.sortingLayer : i->sprite.sortingLayer; };
        auto order = [](const Item* i) { return i->isText ? i->text.order : i->sprite.order; };
        std::stable_sort(out.begin(), out.end(), [&](const Item* a, const Item* b) {
            if (byLayer && layer(a) != layer(b)) return layer(a) < layer(b);
            return order(a) < order(b);
        });
        return out;
    };

    if (camera) {
        // World units per canvas unit, so sizes are divided by it: at 0.01, a world size of 2
        // becomes 200 canvas units.
        const float k = camera->WorldPerCanvasUnit();
        auto toCanvas = [&](Vec2 world) { return camera->WorldToScreenPoint(Vec3(world)); };
        for (const Item* i : sorted(list.World(), true)) {
            const DrawClip& clip = i->isText ? i->text.clip : i->sprite.clip;
            m.BeginClip(clip, toCanvas(clip.center), clip.size / k);
            if (i->isText) {
                const DrawTextCmd& t = i->text;
                m.DrawText(t, toCanvas(t.center), t.size / k, t.fontSize / k);
            } else {
                const DrawSpriteCmd& s = i->sprite;
                m.DrawSprite(s, toCanvas(s.center), s.size / k);
            }
        }
    }
    for (const Item* i : sorted(list.Canvas(), false)) {
        const DrawClip& clip = i->isText ? i->text.clip : i->sprite.clip;
        m.BeginClip(clip, clip.center, clip.size);
        if (i->isText)
            m.DrawText(i->text, i->text.center, i->text.size, i->text.fontSize);
        else
            m.DrawSprite(i->sprite, i->sprite.center, i->sprite.size);
    }
    SDL_RenderSetClipRect(r, nullptr);
    // Runs after the last command, when all textures drawn this frame carry its number.
    m.EvictTexts();
    m.stats.textCacheSize = m.texts.size();
}

} // namespace engine
