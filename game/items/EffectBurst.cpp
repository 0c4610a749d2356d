#include "game/items/EffectBurst.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"

void EffectBurst::OnEnable() {
    m_age = 0;
    Apply();
}

void EffectBurst::Update() {
    m_age += engine::Time::DeltaTime();
    Apply();
}

void EffectBurst::Apply() {
    const float t = duration > 0 ? std::clamp(m_age / duration, 0.0f, 1.0f) : 1.0f;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // An effect that keeps its size leaves the scale alone, so that whoever placed it may size it.
    if (startScale != 1.0f || endScale != 1.0f) {
        const float s = startScale + (endScale - startScale) * eased;
        transform().SetLocalScale({s, s, 1});
    }
    if (spin != 0) transform().SetLocalRotationZ(spin * m_age);
    const float alpha = 1.0f + (endAlpha - 1.0f) * t;
    for (engine::SpriteRenderer* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
        r->color.a = alpha;
}

void EffectBurst::Inspect(engine::Inspector& in) {
    engine::Publish(in, "duration", duration);
    engine::Publish(in, "startScale", startScale);
    engine::Publish(in, "endScale", endScale);
    engine::Publish(in, "endAlpha", endAlpha);
    engine::Publish(in, "spin", spin);
    engine::Publish(in, "age", m_age, false);
}
