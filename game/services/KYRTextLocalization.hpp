#pragma once
// Translates the static labels of its own object once, when it wakes: first each plain label, then
// each rich-text label, replacing the text by KYRLocalizationSystem::GetText of it. In a scene
// builder, set the labels' text before the object wakes (builders' objects wake when the scene is
// complete).
#include "engine/core/Component.hpp"

class KYRTextLocalization : public engine::Component {
public:
    ENGINE_COMPONENT(KYRTextLocalization, engine::Component)

    void Awake() override;
};
