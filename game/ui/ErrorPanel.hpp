#pragma once
// A managed panel with one message line (the build menu's refusal).
#include <string>

#include "engine/core/Object.hpp"
#include "game/ui/KYRView.hpp"

namespace engine {
class Label;
}

class ErrorPanel : public KYRView {
public:
    ENGINE_COMPONENT(ErrorPanel, KYRView)

    engine::Ref<engine::Label> errorText;

    void InitView() override {}
    void Show() override;
    void Hide() override;
    void UpdateErrorText(const std::string& text);

    void Inspect(engine::Inspector& in) override;
};
