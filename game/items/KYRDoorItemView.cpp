#include "game/items/KYRDoorItemView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/services/KYRPoolingGameManager.hpp"

void KYRDoorItemView::FillData() {
    if (!healthSliderParentScript && healthSlider)
        if (KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance())
            if (engine::GameObject* go = pool->GenerateObject(healthSlider, &transform()))
                healthSliderParentScript = go->GetComponentInChildren<HealthSliderParent>();
    KYRItemCore* core = Core();
    if (HealthSliderParent* slider = healthSliderParentScript.Get(); slider && core && core->itemConfig()) {
        slider->SetSliderMaxValue(core->itemConfig()->health);
        slider->SetSliderValue(core->health);
    }
}

void KYRDoorItemView::OpenDoor() {
    if (auto* slot = gameObject().GetComponentInParent<KYRItemMono>())
        slot->transform().SetPosition(transform().position() + engine::Vec3{1, 0, 0});
}

void KYRDoorItemView::CloseDoor() {
    if (auto* slot = gameObject().GetComponentInParent<KYRItemMono>())
        slot->transform().SetPosition(transform().position() + engine::Vec3{-1, 0, 0});
}

void KYRDoorItemView::Inspect(engine::Inspector& in) {
    KYRItemView::Inspect(in);
    engine::Publish(in, "healthSliderParentScript", healthSliderParentScript);
    engine::PublishAction(in, "OpenDoor", [this] { OpenDoor(); });
    engine::PublishAction(in, "CloseDoor", [this] { CloseDoor(); });
}
