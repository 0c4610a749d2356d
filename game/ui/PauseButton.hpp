#pragma once
// The HUD's pause button look: each tap plays "ButtonClickAnim" on the button and shows the next
// sprite of `spritePauses` in turn. It does not pause anything itself.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
}

class PauseButton : public engine::Component {
public:
    ENGINE_COMPONENT(PauseButton, engine::Component)

    engine::Ref<engine::Image> imagePauseBtn;
    std::vector<engine::Sprite> spritePauses; // at least one, set in the scene
    int spriteIndex = 0;                      // 0 when first enabled

    void OnEnable() override;
    // "ButtonClickAnim" on this object; the next sprite, cyclically. With no sprites set only the
    // animation plays.
    void ChangeSprite();
    // The look of a known state: sprite 0 (pause) while running, sprite 1 (play) while paused.
    void ShowPaused(bool paused);

    void Inspect(engine::Inspector& in) override;

private:
    bool m_enabledOnce = false;
};
