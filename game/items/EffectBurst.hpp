#pragma once
// The animation of a pooled effect (explosions, hits, upgrades, stuns, the ghost's end): over
// `duration` seconds of scaled game time the object's local scale grows from `startScale` to
// `endScale` (both 1: the scale is left alone, so that whoever placed the effect may size it), it
// turns by `spin` degrees per second and the sprite renderers of its subtree fade to `endAlpha`. It
// starts afresh each time the object is enabled (each time the pool hands it out, at scale 1 and
// unrotated) and then holds its last look until the pool takes the object back. In an unwatched run
// (engine::PresentationSkipped) it does nothing at all: the look is all it does.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class SpriteRenderer;
}

class EffectBurst : public engine::Component {
public:
    ENGINE_COMPONENT(EffectBurst, engine::Component)

    float duration = 0.5f;
    float startScale = 0.4f;
    float endScale = 1.2f;
    float endAlpha = 0.0f;
    float spin = 0.0f; // degrees per second, counter-clockwise

    // Seconds since the effect started.
    float Age() const { return m_age; }

    void OnEnable() override;
    void Update() override;
    void Inspect(engine::Inspector& in) override;

private:
    void Apply();
    float m_age = 0;
    bool m_settled = false; // finished and applied its last look (no spin)
    std::vector<engine::Ref<engine::SpriteRenderer>> m_renderers; // of the subtree, found on enable
    float m_appliedAlpha = 1;                                     // the alpha last written to them
    bool m_alphaApplied = false;                                  // since the last enable
};
