#pragma once
// The row of sleeper markers on the second mode's HUD; it decides the win. Singleton discipline:
// the last one created wins.
#include "engine/core/Component.hpp"

class PersonKillContainer : public engine::Component {
public:
    ENGINE_COMPONENT(PersonKillContainer, engine::Component)

    // The container of the running scene, or nullptr.
    static PersonKillContainer* Instance();

    void Awake() override;
    // Whether every marker on this object and its active descendants is dead (inactive markers are
    // not counted; no marker at all holds).
    bool CheckWin() const;

    void Inspect(engine::Inspector& in) override;
};
