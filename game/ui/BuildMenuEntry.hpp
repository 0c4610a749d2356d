#pragma once
// What the build menu's four entry types share: the record's icon, name and description, the
// entry's callback and record (stored when the entry is filled), and one button wired, in the
// first-frame step, to the entry's click handler. Every click plays the click sound first.
//
// The entries derive from KYRItemView for their place in the item family but use none of its
// members (not even its first-frame click catcher).
#include <functional>
#include <string>

#include "engine/core/Object.hpp"
#include "game/items/KYRItemView.hpp"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine
class KYRItemConfig;

class BuildMenuEntry : public KYRItemView {
public:
    ENGINE_COMPONENT(BuildMenuEntry, KYRItemView)

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Label> descriptionText;
    std::function<void()> upgradeNameAction;
    KYRItemConfig* config = nullptr;

    // Stores `_config` and `_upgradeNameAction`, then fills icon ← thumnail, name ← displayName and
    // description ← Description(record), plus whatever FillExtra adds.
    void FillItemConfig(KYRItemConfig* _config, std::function<void()> _upgradeNameAction);
    // First-frame step: the entry's button runs OnEntryClick.
    void Start() override;
    void Inspect(engine::Inspector& in) override;

protected:
    virtual engine::Button* EntryButton() const = 0;
    virtual void OnEntryClick() = 0;
    virtual std::string Description(const KYRItemConfig& record) const;
    virtual void FillExtra(const KYRItemConfig&) {}
    // The click sound, then the callback (a copy: it may refill the menu, which replaces this
    // entry's callback).
    void PlayClickAndRun();
};
