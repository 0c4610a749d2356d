#pragma once
// A managed panel without content of its own, for trying panel switches.
#include "game/ui/KYRView.hpp"

class DemoView : public KYRView {
public:
    ENGINE_COMPONENT(DemoView, KYRView)
    void InitView() override {}
};
