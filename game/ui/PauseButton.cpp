/*
 * Moves one sprite index and copies the chosen sprite to the button's image. ChangeSprite steps on
 * from the current index while ShowPaused overwrites it from a known state, so a later step
 * continues from whatever ShowPaused left.
 */
#include "game/ui/PauseButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Image.hpp"

void PauseButton::OnEnable() {
    // Later enables keep the index, so the cycle goes on where it stood.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    spriteIndex = 0;
}

void PauseButton::ChangeSprite() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("ButtonClickAnim");
    if (spritePauses.empty()) return;
    const int count = static_cast<int>(spritePauses.size());
    // With 2 sprites, index 1 gives (2 % 2 + 2) % 2 = 0, and index -4 gives (-1 + 2) % 2 = 1.
    spriteIndex = ((spriteIndex + 1) % count + count) % count; // a negative index set from outside wraps too
    if (engine::Image* image = imagePauseBtn.Get())
        image->sprite = spritePauses[static_cast<size_t>(spriteIndex)];
}

void PauseButton::ShowPaused(bool paused) {
    if (spritePauses.empty()) return;
    // With a single sprite index 1 would be out of range, so both states show sprite 0.
    spriteIndex = paused && spritePauses.size() > 1 ? 1 : 0;
    if (engine::Image* image = imagePauseBtn.Get())
        image->sprite = spritePauses[static_cast<size_t>(spriteIndex)];
}

void PauseButton::Inspect(engine::Inspector& in) {
    engine::Publish(in, "imagePauseBtn", imagePauseBtn);
    engine::PublishComputed(in, "spritePauses", [this] {
        std::vector<std::string> names;
        for (const auto& s : spritePauses)
            names.push_back(s.name);
        return names;
    });
    engine::Publish(in, "spriteIndex", spriteIndex);
    engine::PublishAction(in, "ChangeSprite", [this] { ChangeSprite(); });
}
