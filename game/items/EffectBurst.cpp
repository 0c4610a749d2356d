#include "game/items/EffectBurst.hpp"

#include <algorithm>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"

void EffectBurst::OnEnable() {
    m_age = 0;
    m_settled = false;
    m_alphaApplied = false;
    if (engine::PresentationSkipped()) return; // its look is all it does
    // A pooled effect's subtree is fixed by its template: its renderers are looked up once per use
    // (into storage kept across uses) rather than on every frame.
    m_renderers.clear();
    gameObject().ForEachComponentInChildren<engine::SpriteRenderer>(
        false, [this](engine::SpriteRenderer& r) { m_renderers.emplace_back(&r); });
    Apply();
}

void EffectBurst::Update() {
    if (engine::PresentationSkipped()) return Component::Update(); // out of the frame for good
    m_age += engine::Time::DeltaTime();
    // Once finished, a burst that does not spin keeps its last look: nothing left to apply.
    if (m_settled) return;
    Apply();
    m_settled = spin == 0 && (duration <= 0 || m_age >= duration);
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
    // The renderers are written only when the fade moves (a spinning effect that keeps its alpha
    // only turns).
    const float alpha = 1.0f + (endAlpha - 1.0f) * t;
    if (m_alphaApplied && alpha == m_appliedAlpha) return;
    for (const engine::Ref<engine::SpriteRenderer>& ref : m_renderers)
        if (engine::SpriteRenderer* r = ref.Get()) r->color.a = alpha;
    m_appliedAlpha = alpha;
    m_alphaApplied = true;
}

void EffectBurst::Inspect(engine::Inspector& in) {
    engine::Publish(in, "duration", duration);
    engine::Publish(in, "startScale", startScale);
    engine::Publish(in, "endScale", endScale);
    engine::Publish(in, "endAlpha", endAlpha);
    engine::Publish(in, "spin", spin);
    engine::Publish(in, "age", m_age, false);
}
