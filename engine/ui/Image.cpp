/*
 * Turns an Image's sprite, fill and aspect settings into one sprite command. Submit starts from
 * the rectangle Graphic worked out and may shrink it to the aspect given by the context's lookup.
 */
#include "engine/ui/Image.hpp"

#include "engine/core/Context.hpp"

namespace engine {

namespace {
struct AspectState {
    Image::AspectLookup lookup;
};
} // namespace

void Image::SetSpriteAspectLookup(AspectLookup lookup) {
    ContextLocal<AspectState>().lookup = std::move(lookup);
}

float Image::SpriteAspect(const Sprite& s) {
    auto& st = ContextLocal<AspectState>();
    float a = st.lookup ? st.lookup(s) : 1.0f;
    // Zero, negative and NaN answers fall back to square, so Submit can safely divide by the
    // result.
    return a > 0 ? a : 1.0f;
}

void Image::Submit(DrawList& out, const DrawContext& ctx) {
    DrawSpriteCmd cmd;
    cmd.sprite = sprite.name;
    cmd.center = ctx.center;
    cmd.size = ctx.size;
    if (preserveAspect && !sprite.empty() && ctx.size.x > 0 && ctx.size.y > 0) {
        float aspect = SpriteAspect(sprite);
        // Shrinks the side that is too long and keeps the centre: a square sprite in a 200 x 100
        // box has 2 > 1, so its width becomes 100.
        if (ctx.size.x / ctx.size.y > aspect)
            cmd.size.x = ctx.size.y * aspect;
        else
            cmd.size.y = ctx.size.x / aspect;
    }
    cmd.color = ctx.color;
    cmd.fill = fillMethod;
    cmd.fillAmount = fillMethod == FillMethod::None ? 1.0f : static_cast<float>(fillAmount);
    cmd.sortingLayer = ctx.sortingLayer;
    cmd.order = ctx.order;
    cmd.clip = ctx.clip;
    out.Sprite(ctx.space, std::move(cmd));
}

void Image::Inspect(Inspector& in) {
    Graphic::Inspect(in);
    std::string spriteName = sprite.name;
    Publish(in, "sprite", spriteName);
    sprite.name = spriteName;
    Publish(in, "fillMethod", fillMethod);
    // Publish works on a plain float; assigning it back goes through UnitFloat's clamp, so 1.7
    // would be stored as 1.
    float fill = fillAmount;
    Publish(in, "fillAmount", fill);
    fillAmount = fill;
    Publish(in, "preserveAspect", preserveAspect);
}

} // namespace engine
