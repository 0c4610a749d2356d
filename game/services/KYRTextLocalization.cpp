/*
 * Replaces each label's text by its translation on waking; the current text is the lookup input,
 * so a label must not pass through twice.
 */
#include "game/services/KYRTextLocalization.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "game/services/KYRLocalizationSystem.hpp"

void KYRTextLocalization::Awake() {
    const auto labels = gameObject().GetComponents<engine::Label>();
    for (bool rich : {false, true})
        for (engine::Label* l : labels)
            if (l->richText == rich) l->text = KYRLocalizationSystem::GetText(l->text);
}
