/*
 * Fills a menu entry from a record and runs the stored callback when the entry is clicked. The
 * subclass supplies the button, the click handler and extra fields; its handler can use
 * PlayClickAndRun to reach the callback stored by FillItemConfig.
 */
#include "game/ui/BuildMenuEntry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/services/SoundManager.hpp"

void BuildMenuEntry::FillItemConfig(KYRItemConfig* _config, std::function<void()> _upgradeNameAction) {
    config = _config;
    upgradeNameAction = std::move(_upgradeNameAction);
    // A null record still replaces the stored record and callback, but leaves the picture and
    // texts of the previous fill.
    if (!config) return;
    if (engine::Image* i = icon.Get()) i->sprite = config->thumnail;
    if (engine::Label* l = nameText.Get())
        l->text = KYRLocalizationSystem::GetComposedText(config->displayName);
    if (engine::Label* l = descriptionText.Get()) l->text = Description(*config);
    FillExtra(*config);
}

std::string BuildMenuEntry::Description(const KYRItemConfig& record) const {
    return KYRLocalizationSystem::GetComposedText(record.description);
}

void BuildMenuEntry::Start() {
    // The listener holds a Ref, not `this`, so a click arriving after the entry is gone does
    // nothing.
    if (engine::Button* b = EntryButton())
        b->onClick.AddListener([self = engine::Ref<BuildMenuEntry>(this)] {
            if (BuildMenuEntry* e = self.Get()) e->OnEntryClick();
        });
}

void BuildMenuEntry::PlayClickAndRun() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    // An empty callback is allowed: the click then only makes its sound.
    if (std::function<void()> action = upgradeNameAction) action();
}

void BuildMenuEntry::Inspect(engine::Inspector& in) {
    engine::Publish(in, "icon", icon);
    engine::Publish(in, "nameText", nameText);
    engine::Publish(in, "descriptionText", descriptionText);
    engine::PublishComputed(in, "config", [this] { return config ? config->name : std::string(); });
}
