/*
 * Puts a sleeper with a joystick into a scene and lets tests steer it, step time and read back its
 * position, walking state and sounds. The constructor names the layers, sets the fixed step and
 * registers the templates that BuildRoom later instantiates. Hold and Release only change the
 * input state; the sleeper reacts when Steps or other frames run afterwards.
 */
#include "support/SleeperFixture.hpp"

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/PersonMovement.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemView.hpp"
#include "game/scenes/SleeperTemplates.hpp"

namespace test {

SleeperFixture::SleeperFixture() {
    engine::Layers::SetName(kWallLayer, SleeperTemplatePaths::kWallLayer);
    engine::Layers::SetName(kDoorLayer, SleeperTemplatePaths::kDoorLayer);
    engine::Layers::SetName(kBedLayer, SleeperTemplatePaths::kBedLayer);
    engine::Time::SetFixedDeltaTime(kStep);
    RegisterSleeperTemplates();
}

void SleeperFixture::BuildRoom(engine::Vec3 sleeperAt, const std::function<void()>& extra) {
    Build([&] {
        s = AddServices();
        engine::GameObject* canvas = Make("HudCanvas");
        canvas->AddComponent<engine::Canvas>();
        // Made before the sleeper, since ConnectSleeperJoystick needs both.
        joystick = engine::Joystick::Create(canvas->transform(), "Joystick", {0.5f, 0.85f}, {0, 0});
        engine::GameObject* go =
            engine::Instantiate(*Tmpl(SleeperTemplatePaths::kSleeper), sleeperAt, nullptr);
        sleeper = go->GetComponent<KYRPlayer>();
        ConnectSleeperJoystick(*go, joystick);
        // Walker returns a single movement component, so all those found here get the same speed
        // and it does not matter which one a test reads.
        for (PersonMovement* m : go->GetComponentsInChildren<PersonMovement>(true))
            m->speed = kSpeed;
        if (extra) extra();
    });
}

engine::GameObject* SleeperFixture::AddBox(const std::string& name, int layer, engine::Vec2 center,
                                           engine::Vec2 size) {
    engine::GameObject* go = Make(name);
    go->SetLayer(layer);
    go->transform().SetPosition(center);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
}

// The collider sits on the slot's own object, whereas a door gets its collider on the loaded view
// through GiveDoorViewACollider.
KYRBedItemMono* SleeperFixture::AddBed(engine::Vec2 center, engine::Vec2 size) {
    auto* bed = AddSlot<KYRBedItemMono>("1", center, {"emptyBed"});
    bed->gameObject().SetLayer(kBedLayer);
    bed->gameObject().AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return bed;
}

KYRDoorItemMono* SleeperFixture::AddDoor(engine::Vec2 center) {
    return AddSlot<KYRDoorItemMono>("1", center, {"door1"});
}

engine::GameObject* SleeperFixture::GiveDoorViewACollider(KYRDoorItemMono& door, engine::Vec2 size) {
    KYRItemMonoLayer& layer = *door.listItemCore[0];
    // The view may not exist yet, so this advances the game until it appears, for at most 2
    // seconds. Callers should expect time to have passed.
    if (!RunUntil([&] { return static_cast<bool>(layer.view); }, 2)) {
        ADD_FAILURE() << "the door's view never loaded";
        return nullptr;
    }
    engine::GameObject& view = layer.view->gameObject();
    view.SetLayer(kDoorLayer);
    view.AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return &view;
}

void SleeperFixture::Hold(engine::Vec2 direction) {
    engine::Input& in = engine.context().InputState();
    in.joystickOverrideActive = true;
    in.joystickOverride = direction;
}

// Keeps the override active with a zero direction, so the stick reads as centred instead of
// falling back to its own input.
void SleeperFixture::Release() {
    engine::Input& in = engine.context().InputState();
    in.joystickOverrideActive = true;
    in.joystickOverride = {};
}

// Each frame lasts exactly one fixed step, so `n` counts fixed steps as well as frames.
void SleeperFixture::Steps(int n) {
    Frames(n, engine::Time::FixedDeltaTime());
}

PersonMovement* SleeperFixture::Walker() const {
    return sleeper ? sleeper->gameObject().GetComponentInChildren<PersonMovement>() : nullptr;
}

// Needs a sleeper from BuildRoom; unlike Walker, it has no null case.
engine::Vec3 SleeperFixture::SleeperAt() const {
    return sleeper->transform().position();
}

bool SleeperFixture::IsWalk() const {
    const PersonMovement* walker = Walker();
    return walker && walker->Anim() && walker->Anim()->GetBool("IsWalk");
}

// Adds two separate counts, log entries for the operation and audio journal entries for the clip,
// so a sound recorded in both adds 2.
size_t SleeperFixture::Plays(const std::string& operation, const std::string& clip) {
    return engine.context().Journal().Count("sound: " + operation) +
           engine::AudioJournal::Current().Count(clip);
}

} // namespace test
