#pragma once
// The holder of the effect templates that items, bullets and the ghost share, set in the scene
// (UseShippedEffects sets the shipped ones). A field left empty turns its effect off. Singleton
// discipline: the last one created wins.
#include "engine/core/Component.hpp"

namespace engine {
struct Template;
}

class KYRFxDefaultManager : public engine::Component {
public:
    ENGINE_COMPONENT(KYRFxDefaultManager, engine::Component)

    static KYRFxDefaultManager* Instance();

    const engine::Template* attachBuiding = nullptr;         // hit effect on an item
    const engine::Template* buttonOnClickItemView = nullptr; // click catcher under every item view
    const engine::Template* upgradeEffect = nullptr;         // record change on a visible slot
    const engine::Template* bigExposion = nullptr;           // a destroyed or removed item
    const engine::Template* bulletExposion = nullptr;        // bullet impact
    const engine::Template* ghostDead = nullptr;             // the automatic ghost's death

    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
