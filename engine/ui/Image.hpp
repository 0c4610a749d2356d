#pragma once
// A sprite (or, with no sprite, a plain rectangle of its colour) filling its rectangle.
//
// Fill: with `fillMethod` Horizontal the image shows its left `fillAmount` part; with Radial360 a
// clockwise sector from the top of `fillAmount` of a full turn; None ignores `fillAmount`.
// `fillAmount` always holds a value in [0, 1]: assigning clamps (NaN reads as 0).
// `preserveAspect` fits the sprite's aspect ratio inside the rectangle, centred; the aspect comes
// from Image::SpriteAspect (square unless the renderer installs a lookup).
#include <array>
#include <functional>

#include "engine/core/DrawList.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

template <> struct EnumNames<FillMethod> {
    static constexpr std::array names{"None", "Horizontal", "Radial360"};
};

// A float that only ever holds a value in [0, 1].
class UnitFloat {
public:
    UnitFloat(float v = 1) : m_v(Clean(v)) {}
    UnitFloat& operator=(float v) {
        m_v = Clean(v);
        return *this;
    }
    UnitFloat& operator+=(float d) { return *this = m_v + d; }
    UnitFloat& operator-=(float d) { return *this = m_v - d; }
    operator float() const { return m_v; }

private:
    static float Clean(float v) { return v >= 0 ? (v <= 1 ? v : 1.0f) : 0.0f; } // NaN fails both tests
    float m_v;
};

class Image : public Graphic {
public:
    ENGINE_COMPONENT(Image, Graphic)

    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    UnitFloat fillAmount = 1;
    bool preserveAspect = false;

    // Width / height of a sprite, per context; the renderer may install the atlas' answer. The
    // default says 1 (square), which is right for the emoji glyphs.
    using AspectLookup = std::function<float(const Sprite&)>;
    static void SetSpriteAspectLookup(AspectLookup lookup);
    static float SpriteAspect(const Sprite& s);

    void Inspect(Inspector& in) override;

protected:
    void Submit(DrawList& out, const DrawContext& ctx) override;
};

} // namespace engine
