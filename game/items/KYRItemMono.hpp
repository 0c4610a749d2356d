#pragma once
// An item slot: a place in a room where items stand, on a scene object tagged "Building", owned by
// the player of `roomId`. It holds an ordered list of layers (layer 0 is the main item). The slot
// manager's item tick calls DoUpdate on every slot; the slot loads views and shows the upgrade
// marker only while it is near the camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/services/KYRMono.hpp"

namespace engine {
struct Template;
class GameObject;
} // namespace engine

class KYRItemMono : public KYRMono {
public:
    ENGINE_COMPONENT(KYRItemMono, KYRMono)

    // Half extents of the area around the camera view in which a slot counts as visible (world
    // units, bounds inclusive).
    static constexpr float kVisibleHalfWidth = 5.5f;
    static constexpr float kVisibleHalfHeight = 9.0f;

    std::string roomId;
    std::vector<std::unique_ptr<KYRItemMonoLayer>> listItemCore; // authored with starting records
    const engine::Template* UpgradeItemTemplate = nullptr;       // the marker; none disables it
    engine::Ref<engine::GameObject> upgradeItemView;             // the marker shown now, or none

    // Appends a layer starting with record `startName` (scene builders, before the first frame).
    KYRItemMonoLayer& AddLayer(std::string startName);

    // First-frame step: registers with KYRItemMonoManager, then initListItemCore().
    void Start() override;
    // Wires every layer to this slot and loads its starting record; loads no view.
    virtual void initListItemCore();
    virtual void Visible();
    virtual void InVisible();
    // One item tick: every layer's logic, then Visible() or InVisible() by camera distance.
    void DoUpdate(float deltaTime);
    KYRItemMono* _GetView() { return this; }
    void _LoadView();
    void _UnloadView();
    void _UnLoadUpgradeView();
    // Shows the marker when the first layer that is not "empty" … see the rules at the definition.
    void CheckUpdate();

    static bool IsVisibleFrom(engine::Vec3 slot, engine::Vec3 camera);

    void Inspect(engine::Inspector& in) override;
};
