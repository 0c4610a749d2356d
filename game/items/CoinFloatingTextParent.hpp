#pragma once
// The floating "+amount" text of earning items: a label on a small world-space canvas beside a
// sprite, both set in the template. While it is shown it rises and fades out over `lifeTime`
// seconds of scaled game time, starting afresh each time the pool hands it out (each enable).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Label.hpp"

class CoinFloatingTextParent : public engine::Component {
public:
    ENGINE_COMPONENT(CoinFloatingTextParent, engine::Component)

    engine::Ref<engine::Label> cointext;                // set in the template
    engine::Ref<engine::SpriteRenderer> spriteRenderer; // set in the template
    float riseDistance = 0.8f;                          // world units risen over the life
    float lifeTime = 1.0f;                              // seconds; fully faded at its end

    // The text becomes "+" followed by `coin` in decimal.
    void UpdateText(int coin);
    void UpdateImageSprite(const engine::Sprite& sprite);
    // The text shown now (empty without a label).
    std::string Text() const;

    void OnEnable() override;
    void Update() override;
    void Inspect(engine::Inspector& in) override;

private:
    void Apply();
    engine::Vec3 m_base; // local position where it was put, read on its first frame out
    float m_age = 0;
    bool m_hasBase = false;
};
