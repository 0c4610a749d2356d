#pragma once
// A managed panel whose content is a template loaded by path when the panel is initialised. No
// object is made from it here.
#include <string>

#include "game/ui/KYRView.hpp"

namespace engine {
struct Template;
}

class KYRResourceView : public KYRView {
public:
    ENGINE_COMPONENT(KYRResourceView, KYRView)

    std::string pathResource;               // a template path, set in the scene
    const engine::Template* view = nullptr; // the loaded template; null when none is registered

    void InitView() override;
    void Inspect(engine::Inspector& in) override;
};
