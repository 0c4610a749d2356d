#pragma once
// The click catcher spawned under every item view: its template's button is wired to
// OnClickButton(), which calls whatever `onClick` holds at the time of the click.
#include <functional>

#include "engine/core/Component.hpp"

class KYRItemViewClick : public engine::Component {
public:
    ENGINE_COMPONENT(KYRItemViewClick, engine::Component)

    std::function<void()> onClick; // set by the view that took the catcher

    void OnClickButton();

    void Inspect(engine::Inspector& in) override;
};
