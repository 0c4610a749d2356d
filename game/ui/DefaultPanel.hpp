#pragma once
// A managed panel without content of its own.
#include "game/ui/KYRView.hpp"

class DefaultPanel : public KYRView {
public:
    ENGINE_COMPONENT(DefaultPanel, KYRView)
    void InitView() override {}
};
