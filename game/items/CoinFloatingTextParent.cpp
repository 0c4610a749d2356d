/*
 * Turns an age that restarts on every enable into height and transparency. Update notes the start
 * position on its first frame, adds the frame's time and hands over to Apply, which does all the
 * drawing state and can also run before a start position is known.
 */
#include "game/items/CoinFloatingTextParent.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"

void CoinFloatingTextParent::UpdateText(int coin) {
    if (engine::Label* l = cointext.Get()) l->text = "+" + std::to_string(coin);
}

void CoinFloatingTextParent::UpdateImageSprite(const engine::Sprite& sprite) {
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = sprite;
}

std::string CoinFloatingTextParent::Text() const {
    const engine::Label* l = cointext.Get();
    return l ? l->text : std::string();
}

void CoinFloatingTextParent::OnEnable() {
    // The pool places the text after enabling a freshly made one: the start point is read on the
    // first frame out, not here.
    m_age = 0;
    // With no start point known, the Apply below sets the alpha alone and leaves the position to
    // whoever places the text.
    m_hasBase = false;
    Apply();
}

void CoinFloatingTextParent::Update() {
    if (!m_hasBase) {
        m_base = transform().localPosition();
        m_hasBase = true;
    }
    m_age += engine::Time::DeltaTime();
    Apply();
}

void CoinFloatingTextParent::Apply() {
    // A lifeTime of 0 or less counts as already finished, which also avoids a division by zero.
    // With the default values, an age of 0.75 gives t = 0.75, a rise of 0.6 and an alpha of 0.5.
    const float t = lifeTime > 0 ? std::clamp(m_age / lifeTime, 0.0f, 1.0f) : 1.0f;
    if (m_hasBase) transform().SetLocalPosition(m_base + engine::Vec3{0, riseDistance * t, 0});
    // Fully visible for the first half, then fading out.
    const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    if (engine::Label* l = cointext.Get()) l->color.a = alpha;
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->color.a = alpha;
}

void CoinFloatingTextParent::Inspect(engine::Inspector& in) {
    engine::Publish(in, "cointext", cointext);
    engine::Publish(in, "spriteRenderer", spriteRenderer);
    engine::PublishComputed(in, "text", [this] { return Text(); });
    engine::Publish(in, "riseDistance", riseDistance);
    engine::Publish(in, "lifeTime", lifeTime);
    engine::PublishAction(in, "UpdateText", [this](int coin) { UpdateText(coin); });
}
